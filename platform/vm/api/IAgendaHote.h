// The host's agenda and planning controls as the library reaches them: the control's type object,
// its model (view, stepping from one period to the next, hours shown, appointments) and the
// model's set of resources. All three are counted: AddRef adds a reference, Release gives one back.
//
// Date-times cross the boundary as their 17-digit text "AAAAMMJJHHMMSSmmm"; an empty text is no
// date. Byte buffers of the models' own data are the host's business: the library only stores them.
#pragma once
#include <cstdint>

#include "platform/vm/api/IAddRefRelease.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinTypes.h"

struct STInstantHote {
  WCHAR szTexte[18];
};

// The resources of a planning (rows or columns), with the paging of the resources shown at once.
class IRessourcesAgendaHote {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual int nGetVersion() = 0;
  // Writes at most nCapacite bytes of its own data and answers the size the whole data needs.
  virtual uint32_t nSauve(uint8_t* pOctets, uint32_t nCapacite) = 0;
  virtual BOOL bCharge(const uint8_t* pOctets, uint32_t nOctets) = 0;
  virtual int nGetNombre() = 0;
  // The key of the header mask of its view, -1 for none.
  virtual int nGetCleMasque() = 0;
  // 1 when the resources are shown a page at a time.
  virtual int nGetPagination() = 0;
  // Set with 0 when the library loads records that predate the option.
  virtual void SetOption(int nValeur) = 0;
  // The name of resource i (null past the end), and a name set at an index (appended at the end).
  virtual const WCHAR* pszGetRessource(int nIndice) = 0;
  virtual void SetRessource(int nIndice, const WCHAR* pszNom) = 0;
  // 1: the resources are columns, the time runs down; otherwise they are rows.
  virtual int nGetOrientation() = 0;
  virtual void SetOrientation(int nOrientation) = 0;
  // The index of the resource of that name, -1 when there is none.
  virtual int nChercheRessource(const WCHAR* pszNom) = 0;

 protected:
  ~IRessourcesAgendaHote() = default;
};

// One appointment as the control holds it. The texts belong to the control and stay valid until
// the control changes.
struct STRendezVousHote {
  STInstantHote stDebut;
  STInstantHote stFin;
  const WCHAR* pszTitre;
  const WCHAR* pszContenu;
  const WCHAR* pszCategorie;
  const WCHAR* pszRessource;
  uint32_t nCouleur;  // 0xFF000001: the colour of its category
  BOOL bJourneeEntiere;
  // The two extra texts the library hands on from the report's items; what they feed is the
  // host's (the stand-in: the category, and the repetition rule).
  const WCHAR* pszExtra1;
  const WCHAR* pszExtra2;
  // Repetition: kind 0 daily, 1 weekly, 2 monthly, 3 yearly; a number of occurrences (0: until the
  // date, or for ever when the date is empty too).
  BOOL bRecurrent;
  uint32_t nGenreRecurrence;
  uint32_t nNbOccurrences;
  STInstantHote stJusqua;
  // The file of its icon, null or empty for none.
  const WCHAR* pszImage;
  // The colour of its progress; 0 or 0xFF000001 for the style's.
  uint32_t nCouleurAvancement;
};

class IModeleAgendaHote {
 public:
  enum : int { VUE_JOUR = 0, VUE_SEMAINE = 1, VUE_MOIS = 2 };

  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // Its resources with a reference for the caller, or null when it has none.
  virtual IRessourcesAgendaHote* pclGetRessources() = 0;
  virtual uint32_t nSauve(uint8_t* pOctets, uint32_t nCapacite) = 0;
  virtual BOOL bCharge(const uint8_t* pOctets, uint32_t nOctets) = 0;

  // --- periods ---------------------------------------------------------------------------------
  virtual int nGetVue() = 0;
  virtual void SetVue(int nVue) = 0;
  // The current date: the first period is the one that holds it.
  virtual void SetDateCourante(const STInstantHote& stDate) = 0;
  // The bounds of the first period (the one holding the current date).
  virtual void GetPremierPas(STInstantHote* pstDebut, STInstantHote* pstFin) = 0;
  // Moves a period's start one period on.
  virtual void Avance(STInstantHote* pstDate) = 0;
  // The end of the period that begins at the start.
  virtual void GetFinPas(const STInstantHote& stDebut, STInstantHote* pstFin) = 0;
  // The first and the last hour shown in a day (only their hours and minutes count).
  virtual void GetPremiereHeure(STInstantHote* pstHeure) = 0;
  virtual void GetDerniereHeure(STInstantHote* pstHeure) = 0;
  virtual void SetPlageHoraire(const WCHAR* pszPremiere, const WCHAR* pszDerniere) = 0;  // "HHMM"
  // Durations in milliseconds by kind: 0 display, 2 grid step, 3 overlap margin.
  virtual int64_t nGetDuree(int nGenre) = 0;
  virtual void SetDuree(int nGenre, int64_t nMillisecondes) = 0;
  // Numbered settings the host keeps for the library: 73 reads (selector 0: whether all-day
  // appointments have a band of their own), 74 writes.
  virtual int nLitReglage(int nSelecteur, int nValeur) = 0;
  virtual int nEcritReglage(int nSelecteur, int nValeur) = 0;

  // --- appointments ----------------------------------------------------------------------------
  // Adds an appointment and answers its index; -1 when the record is refused.
  virtual int nAjouteRendezVous(const STRendezVousHote& stRendezVous) = 0;
  virtual int nGetNbRendezVous() = 0;
  virtual BOOL bGetRendezVous(int nIndice, STRendezVousHote* pstRendezVous) = 0;
  virtual void SupprimeRendezVous(int nIndice) = 0;
  virtual void SetContenu(int nIndice, const WCHAR* pszContenu) = 0;
  virtual void SetJourneeEntiere(int nIndice, BOOL bJourneeEntiere) = 0;
  // Orders the appointments by start.
  virtual void Trie() = 0;
  virtual void Vide() = 0;

 protected:
  ~IModeleAgendaHote() = default;
};

// An object of the control's type that stands for one element of a model: an appointment, or
// for a planning a resource. The language reaches the element through it.
class IElementAgendaHote : public IAddRefRelease {
 public:
  enum : int { ELEMENT_RENDEZVOUS = 0, ELEMENT_RESSOURCE = 1 };
  virtual int nGetGenre() = 0;
  virtual int nGetIndice() = 0;

 protected:
  ~IElementAgendaHote() = default;
};

// The type object of an agenda or a planning control: it makes the control's model.
class ITypeAgendaHote {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual BOOL bEstPlanning() = 0;
  // A new model with one reference for the caller.
  virtual IModeleAgendaHote* pclCreeModele() = 0;
  // A new object of the type bound to element nIndice (from 0) of the model, with one reference
  // for the caller; null when the model has no such element.
  virtual IElementAgendaHote* pclCreeElement(IModeleAgendaHote* pclModele, int nGenre, int nIndice) = 0;

 protected:
  ~ITypeAgendaHote() = default;
};

// The look of a window's agenda or planning control, as a report printed from the control
// copies it. A colour the control does not give holds COULEUR_NON_DONNEE.
struct STApparenceAgendaHote {
  static constexpr uint32_t COULEUR_NON_DONNEE = 0xFBADC0DE;
  LOGFONTW lfRessources;  // a planning's resource titles
  uint32_t nCouleurRessources;
  uint32_t nCouleurFondRessources;
  LOGFONTW lfRendezVous;  // the appointments' text
  uint32_t nCouleurRendezVous;
  uint32_t anCouleurs[3];  // the first draws the grid
};

// An agenda or planning control of a window, found by its name.
class IControleAgendaHote {
 public:
  enum : int { GENRE_AGENDA = 76, GENRE_PLANNING = 80 };
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // The control's kind: 76 an agenda, 80 a planning, anything else another control.
  virtual int nGetGenre() = 0;
  // Its model with a reference for the caller, null when it has none.
  virtual IModeleAgendaHote* pclGetModele() = 0;
  // Whether it is shown: only then has it display settings to copy.
  virtual BOOL bEstAffiche() = 0;
  // The height of its all-day band, in pixels at 96 dpi.
  virtual int nGetHauteurJourneeEntiere() = 0;
  virtual void GetApparence(STApparenceAgendaHote* pstApparence) = 0;

 protected:
  ~IControleAgendaHote() = default;
};
