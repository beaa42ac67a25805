// The report module (module 21): every function and every syntax, in the order of the descriptor.
// The body record (CorpsModule21.h), the entry stubs (StubsModule21.h, StubsModule21.cpp) and the
// descriptor's function and syntax rows (DescripteurModule21.cpp) are all made from these rows:
//   KL_FONCTION(function, options)                      a function; its syntaxes follow it
//   KL_FONCTION_PARTAGEE(function, options, other)      a function that answers with the
//                                                        syntax records of another
//   KL_CORPS(entry, result, parameters...)              a body entry no plain row declares
//   KL_SYNTAXE(function, entry, result, parameters...)   a syntax with its own body entry and
//                                                        plain stub VMAPPEL_##entry
//   KL_SYNTAXE_PLUS(function, entry, result, parameters...)  the same, further arguments may
//                                                        follow the listed ones (the body reads
//                                                        them from the call)
//   KL_SYNTAXE_CORPS(function, stub, entry, result, parameters...)  a plain stub VMAPPEL_##stub
//                                                        calling a body entry of another name
//   KL_SYNTAXE_STUB(function, stub, result, parameters...)  a syntax served by a stub written by
//                                                        hand (StubsModule21Particuliers.cpp)
// The codes are type codes (STDescripteurComposante.h); STUB_COPIE marks a host string the body
// receives as a counted copy (the descriptor row carries the code without it).
//
// No include guard: a user defines the kinds of row it needs, includes the table, and the table
// forgets the definitions again.
#ifndef KL_FONCTION
#define KL_FONCTION(nFonction, dwOptions)
#endif
#ifndef KL_FONCTION_PARTAGEE
#define KL_FONCTION_PARTAGEE(nFonction, dwOptions, nAutre)
#endif
#ifndef KL_CORPS
#define KL_CORPS(entree, ...)
#endif
#ifndef KL_SYNTAXE
#define KL_SYNTAXE(nFonction, entree, ...)
#endif
#ifndef KL_SYNTAXE_PLUS
#define KL_SYNTAXE_PLUS(nFonction, entree, ...)
#endif
#ifndef KL_SYNTAXE_CORPS
#define KL_SYNTAXE_CORPS(nFonction, stub, entree, ...)
#endif
#ifndef KL_SYNTAXE_STUB
#define KL_SYNTAXE_STUB(nFonction, stub, ...)
#endif

// bodies served only by stubs of other names
KL_CORPS(pclDupliqueChamp, 0x39, 0x26, 0x7a, 0xc, 0xc)
KL_CORPS(GetChampGroupe, 0x8c, 0x39, 0x8, 0x8)
KL_CORPS(bAppelleObjetHote, 0x1, 0x39, 0x8)
KL_CORPS(SetParametreEtatIndice, 0x0, 0x8, 0x79, 0x1e)

KL_FONCTION(1, 0xc1038000)
KL_SYNTAXE_PLUS(1, ImprimeEtat, 0x1f, 0x3f)
KL_FONCTION(2, 0xc1028000)
KL_SYNTAXE(2, EnvoieBlocsEnAttenteFinPage, 0x0)
KL_FONCTION(3, 0xc1038000)
KL_SYNTAXE(3, ArreteLectureEnregistrements, 0x0)
KL_FONCTION(4, 0xc1038000)
KL_SYNTAXE(4, ImprimeBloc, 0x0, 0x26)
KL_FONCTION(5, 0xc1028000)
KL_SYNTAXE_PLUS(5, ImprimeEtatParam, 0x0, 0x3f)
KL_FONCTION(6, 0xc1038000)
KL_SYNTAXE(6, SubstitueBloc, 0x0, 0x26, 0x26)
KL_FONCTION(7, 0xc1028000)
KL_SYNTAXE(7, nGetEtatImpression, 0x8)
KL_FONCTION(8, 0xc1028000)
KL_SYNTAXE(8, dGetHauteurRestante, 0xc)
KL_FONCTION(9, 0xc1038000)
KL_SYNTAXE(9, AnnuleImpression, 0x0)
KL_FONCTION(10, 0xc1028000)
KL_SYNTAXE(10, GetListeChaines, 0x79)
KL_FONCTION(11, 0xc1028000)
KL_SYNTAXE(11, SautDePage, 0x0)
KL_FONCTION(12, 0xc1028000)
KL_SYNTAXE(12, SautDePageSiHauteur, 0x0, 0xc)
KL_FONCTION(13, 0xc1028000)
KL_SYNTAXE_PLUS(13, ImprimeEtatParam2, 0x0, 0x3f, 0x45)
KL_SYNTAXE_PLUS(13, ImprimeEtatParam3, 0x0, 0x3f, 0x8, 0x45)
KL_FONCTION(14, 0xc1028000)
KL_SYNTAXE(14, SetReserveBasDePage, 0x0, 0x1)
KL_FONCTION(15, 0xc1028001)
KL_SYNTAXE_STUB(15, VMAPPEL_pclDupliqueChamp, 0x39, 0x26, 0x7a)
KL_SYNTAXE_STUB(15, VMAPPEL_pclDupliqueChamp2, 0x39, 0x26, 0x7a, 0xc)
KL_SYNTAXE_CORPS(15, pclDupliqueChamp3, pclDupliqueChamp, 0x39, 0x26, 0x7a, 0xc, 0xc)
KL_FONCTION(16, 0xc1028001)
KL_SYNTAXE(16, bExisteChamp, 0x1, 0x7a)
KL_FONCTION(17, 0xc1028001)
KL_SYNTAXE(17, SupprimeChamp, 0x0, 0x26)
KL_FONCTION(18, 0xc1028001)
KL_SYNTAXE_STUB(18, VMAPPEL_GetChampGroupe, 0x8c, 0x39, 0x8)
KL_SYNTAXE_CORPS(18, GetChampGroupe2, GetChampGroupe, 0x8c, 0x39, 0x8, 0x8)
KL_FONCTION(19, 0xc3228000)
KL_SYNTAXE(19, bConfigureImprimanteEtat, 0x1, 0x3f)
KL_FONCTION(20, 0xc3228000)
KL_SYNTAXE(20, bParametreImprimanteEtat, 0x1, 0x3f)
KL_FONCTION(21, 0xc322a698)
KL_SYNTAXE_STUB(21, VMAPPEL_bRenvoieVrai, 0x1)
KL_SYNTAXE_STUB(21, VMAPPEL_bRenvoieVrai2, 0x1, 0x23f)
KL_SYNTAXE_STUB(21, VMAPPEL_bRenvoieVrai2, 0x1, 0x8)
KL_FONCTION(22, 0xc323a600)
KL_SYNTAXE_STUB(22, VMAPPEL_bAppelleObjetHote, 0x1, 0x39)
KL_SYNTAXE_CORPS(22, bAppelleObjetHote2, bAppelleObjetHote, 0x1, 0x39, 0x8)
KL_FONCTION(23, 0xc1028000)
KL_SYNTAXE(23, nGetNumeroCopie, 0x8)
KL_FONCTION(24, 0xc1028000)
KL_SYNTAXE(24, EnvoieBlocsEnAttenteCopie, 0x0)
KL_FONCTION(25, 0xc1028000)
KL_SYNTAXE_PLUS(25, InitSourceSousEtat, 0x0, 0x73)
KL_FONCTION(26, 0xc1028000)
KL_SYNTAXE(26, SetSourceSousEtat, 0x0, 0x73, 0x3f)
KL_FONCTION(27, 0xc1028201)
KL_SYNTAXE(27, InitEnchainement, 0x0)
KL_FONCTION(28, 0xc1038200)
KL_SYNTAXE(28, ImprimeEnchainement, 0x0)
KL_FONCTION(29, 0xc3228001)
KL_SYNTAXE_STUB(29, VMAPPEL_SignaleNonDisponible, 0xe, 0x39)
KL_SYNTAXE_STUB(29, VMAPPEL_SignaleNonDisponible, 0xe, 0x39, 0x8)
KL_FONCTION(30, 0xc1028200)
KL_SYNTAXE_PLUS(30, AjouteEtatEnchainement, 0x0, 0x3f)
KL_FONCTION(31, 0xc1208001)
KL_SYNTAXE(31, SetDateDuJour, 0x0, 0x8082 | STUB_COPIE)
KL_FONCTION(32, 0xc322a618)
KL_SYNTAXE_PLUS(32, nAjouteEtatGroupe, 0x8, 0x3f)
KL_FONCTION(33, 0xc322a618)
KL_SYNTAXE_STUB(33, VMAPPEL_SetParametreEtat2, 0x0, 0x3f, 0x79)
KL_SYNTAXE(33, SetParametreEtat, 0x0, 0x3f, 0x79, 0x1e)
KL_SYNTAXE_STUB(33, VMAPPEL_SetParametreEtatIndice, 0x0, 0x8, 0x79)
KL_SYNTAXE_CORPS(33, SetParametreEtatIndice2, SetParametreEtatIndice, 0x0, 0x8, 0x79, 0x1e)
KL_FONCTION(34, 0xc323a618)
KL_SYNTAXE(34, GetGroupeEtat, 0x1f, 0x3f)
KL_SYNTAXE(34, GetGroupeEtatIndice, 0x1f, 0x8)
KL_SYNTAXE_STUB(34, VMAPPEL_GetGroupeEtatIndice2, 0x1f)
KL_FONCTION(35, 0xc1038201)
KL_SYNTAXE(35, bConstruitEtatSurTable, 0x0, 0x79, 0x79, 0x79)
KL_FONCTION(36, 0xc1038000)
KL_SYNTAXE(36, RazNombrePages, 0x0)
KL_FONCTION(37, 0xc3238200)
KL_SYNTAXE(37, AjouteObjetEnchainement, 0x0, 0x10085)
KL_SYNTAXE(37, AjouteObjetEnchainement2, 0x0, 0x39)
KL_FONCTION_PARTAGEE(38, 0xc3238200, 37)
KL_FONCTION(39, 0xc1038200)
KL_SYNTAXE_PLUS(39, AjouteEtatObjetEnchainement, 0x0, 0x10085)

#undef KL_FONCTION
#undef KL_FONCTION_PARTAGEE
#undef KL_CORPS
#undef KL_SYNTAXE
#undef KL_SYNTAXE_PLUS
#undef KL_SYNTAXE_CORPS
#undef KL_SYNTAXE_STUB
