// The print job: the one object behind the print interface. It owns the outputs, the command
// queue with its worker thread, the page records and the job's error record.
//
// Threads: the caller's thread (the API thread) validates each call, opens the document lazily
// and records drawing calls as commands; one worker thread per job executes the commands in order
// on the current output. The job lock guards everything both threads touch; the flags that both
// read without the lock are atomic. No output is ever called while the job lock is held.
//
// Semaphores (maximum 1 each): the worker semaphore is held from the worker's start to its exit;
// the end-of-document semaphore from the worker's start until it reaches the end of the
// document; the execution semaphore around each executed command; the page semaphore is handed
// to the output, which gives one count each time it has started a page.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/containers/CTTableau.h"
#include "foundation/errors/CXError.h"
#include "foundation/errors/PRNErreur.h"
#include "foundation/strings/CTString.h"
#include "foundation/sync/CSemaphore.h"
#include "platform/win/CVerrouRecursif.h"
#include "outputs/devices/CTabInfoDC.h"
#include "outputs/elements/IManagerEtatExe.h"
#include "outputs/export/CPdf.h"
#include "outputs/export/CXml.h"
#include "outputs/export/IExportJob.h"
#include "outputs/paper/CGestionFormatPage.h"
#include "outputs/settings/eDESTINATIONPRN.h"
#include "print/commands/CCmdManager.h"
#include "print/job/CDebordCommandes.h"
#include "print/layout/CMoteurEtat.h"

class CAny;
class CCmd;
class CDescPolice;
class COutput;
class CPage;
class CPrintException;
class CTabPage;
class CTStringArray;
class CXTableauCmdEnAttente;
class CImageExt;
class CParamCodeBarre;
class IObjetImage;
class ISignaturePDF;
class CKLMemoImage;
struct STDescripteurImage;
struct STPointMM;
class IPrnElement;
struct STInfoImpression;
class IVMPrincipal;

class CPrint : public IExportJob, public IJobPdf, public IJobXml {
 public:
  // Flow outputs draw on one endless page: no page breaks of their own.
  static BOOL bEstSortieFlux(int nType);

  CPrint(uintptr_t nContexte, IVMPrincipal* pclHote);
  CPrint(const CPrint&) = delete;
  CPrint& operator=(const CPrint&) = delete;

  uint32_t AddRef() { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }
  // Deletes the job at zero.
  uint32_t Release();

  // --- outputs ---------------------------------------------------------------------------------
  // Adds an output to the job's list (the job owns it from then on); it becomes current and/or
  // the measuring output when asked.
  BOOL bAjouteSortie(COutput* pclSortie, BOOL bCourante, BOOL bMesure);
  COutput* pGetSortieCourante() override;
  COutput* pGetSortieMesure();
  // Whether the current output is ready; with reporting, a failure is reported (message 328).
  // After one failed preparation every later check fails at once until the next document start
  // or close.
  BOOL EnsureOutput(BOOL bSignale);

  // --- life cycle ------------------------------------------------------------------------------
  BOOL bOuvreDocument(BOOL bSansParametres, BOOL bSansPage);
  BOOL StartDocument(BOOL bDestinationStockee, int nDestination, const WCHAR* pszFichier, BOOL bSansPage);
  // FALSE with the job's error set when the engine cannot finish the run: the document is then
  // abandoned and the job closed.
  BOOL EndJob(int* pnCodeErreur);
  void CloseJob();
  void Abort(BOOL bAttendre) override;
  void ArreteEtFerme();
  BOOL bTraiteException(const CPrintException& clException);

  // --- recording -------------------------------------------------------------------------------
  CCmd* NewCmd(uint32_t nType);
  // FALSE when the list cannot grow: the command is then deleted.
  BOOL AppendCmd(CCmd* pclCmd, BOOL bForce);
  void StartWorker();
  // The recording thread waits while the worker is that far behind, so that however long the
  // document, the queue holds a bounded number of commands not yet executed.
  static constexpr int COMMANDES_EN_ATTENTE_MAX = 4096;
  void WaitWorkerIdle(int nQuoi);
  BOOL bDemandeLiberationFinTravailleur();
  CCmd* pGetCommande(int i);
  int nGetNbCommandes();
  void LibereCommandes();
  BOOL bGetPlageCommandesPage(int nPage, int* pnPremier, int* pnDernier);
  // The active pending list (null: new commands go to the queue).
  void SetListeEnAttente(CXTableauCmdEnAttente* pclListe);
  CXTableauCmdEnAttente* pGetListeEnAttente();
  // Whether a report run has been started on the job (read with a full barrier).
  BOOL bMoteurLance() const { return m_clMoteur.bEstDemarre(); }

  // --- worker side -----------------------------------------------------------------------------
  // The worker's thread: one for the job's document, which waits between the runs StartWorker
  // asks for; it ends with the document, the job or the library (PRN_ArreteTravailleursAuRepos).
  struct STFilTravailleur;
  static void WorkerThread(void* pFil);
  // One run over the queue, from the next index until it is empty or the document ends; true
  // when the thread has nothing more to do for the job (end of document, cancel, stop). The job
  // may be gone when it returns.
  static bool bRunTravailleur(CPrint* pclJob);
  // Executes the queued command. Given pbAEffacer, the deletion of a command that ran is left to
  // the caller (*pbAEffacer says whether it ran), which does it with its own work under the lock.
  BOOL RunQueuedCmd(int i, CCmd* pclCmd, bool* pbAEffacer = nullptr);
  void ExecuteCmd(int i, CCmd* pclCmd);
  // Executors' shared start: the current page's first command becomes i when it has none yet.
  void PrologueExecuteur(int i);
  // The same under the job lock the caller holds (an executor reading its parameters there
  // takes it once); the current output.
  COutput* pPrologueSousVerrou(int i);
  BOOL bAttendPage(BOOL bDemande, int nPremiereCommande, CCmd* pclSuite);
  // After the default font was put back: current font 0, document-ended and failure flags 0,
  // text mode 0, zone size 0.0, copies 1.
  void ReinitialiseApresPoliceDefaut();
  // Carries the pieces of a text that did not fit (from the second entry on, one per page) to
  // the following pages: each becomes a text command that a new page record owns.
  void DecoupeTexteCommandes(const CTStringArray& tabLignes, int nDerniere, int nIndice, double dX, double dY);
  // The printer output that printer parameters go to (the current output when it is a printer
  // output, else the first printer output of the job); null when there is none.
  COutput* pGetSortieImprimante();

  // --- pages -----------------------------------------------------------------------------------
  BOOL bDebutPageSortie(BOOL bDrapeau);
  BOOL DebutPage();
  int nGetNbPages() override;
  // The page record at index i (0-based), or null.
  CPage* pGetPage(int i);
  CPage* pGetPageCourante();

  // --- drawing calls ---------------------------------------------------------------------------
  BOOL bTrait(int a, int b, double dX1, double dY1, double dX2, double dY2, double dEpaisseur);
  BOOL bRectangleCadre(int a, int b, int nStyle, int d, double dY1, double dX1, double dY2, double dX2, double dStylo);
  BOOL bSautPage();
  BOOL bVideFile();
  BOOL bFinDocument();

  // --- destinations and outputs, printer settings, PDF options ---------------------------------
  static constexpr const WCHAR* NOM_IMPRIMANTE = u"DEF_PRN_ZV7";
  static constexpr const WCHAR* NOM_PDF = u"DEF_PDF_ZV7";
  static constexpr const WCHAR* NOM_XML = u"DEF_XML_ZV7";
  // The first output of the list of that name (case ignored), or null.
  COutput* pChercheSortie(const WCHAR* pszNom);
  // A new printer output of that name with settings of its own, appended; the measuring output
  // is made again. 0 when it cannot be made.
  BOOL pCreeSortieImprimante(const WCHAR* pszNom);
  // The current output, else the printer output (made when missing), which becomes current.
  BOOL bGetSortieImprimante(COutput** ppclSortie);
  // The generic printer output, made current with the previous current output's settings.
  BOOL pCreeSortieGenerique();
  // An export on the printer output's settings (the generic one's when asked), made current.
  BOOL pCreeSortiePDF(BOOL bGenerique);
  BOOL pCreeSortieXML(BOOL bGenerique);
  void RecreeSortieMesure();
  // Builds and makes current the output the destination code asks for; the fonts follow. 0
  // when that output cannot be made.
  BOOL ChoisitSortieDestination(int nCode);
  // The destination codes that build a PDF or XML export at document start.
  static BOOL bDestinationExport(int nCode);
  // Copies an output's settings and fonts into the measuring output. Mode bit 2 forces the
  // copy; bit 1 leaves out the copy's last option.
  BOOL bSynchroSortie(COutput* pclSortie, int nMode);
  void vActualiseInfoDC();
  void SetRepertoireExport(int nMode, const WCHAR* pszChemin);
  // Hands an error to the object given (else the job's call context) when it takes messages;
  // its answer, 0 when nobody took it.
  int nInterrogeVM(IVM* pclObjet, CXError* pclErreur) override;
  BOOL bAppelleFonctionsHote(IVM* pclVM, int nIdAppelant, const WCHAR* pszTexte, const WCHAR* pszTitre,
                             int nFlags) override;
  BOOL bSortieGenerique();

  BOOL bSetParametre(const WCHAR* pszParametre, BOOL bDefaut);
  // Reads the spooler, text mode and copies words back from the output; copies above 1 are
  // applied once more.
  void RelitParametres(COutput* pclSortie, BOOL bDefaut);
  BOOL bGetSortieImprimanteAttente(COutput** ppclSortie);
  BOOL bSelectionneImprimante(const WCHAR* pszNom, int nValeur, BOOL bMarges, BOOL bAttendre);
  BOOL bParametreImprimante();
  BOOL bConfigureImprimante(int nMode);
  BOOL bSetIdentifiantImprimante(int nValeur);
  BOOL bReglageImprimanteBool(int nValeur, BOOL bImprimante);
  BOOL bLitInfoImprimante(WCHAR* pszTampon, int nTaille, int nQuoi);
  BOOL bReinitialise(BOOL bComplet, BOOL bAttendre);
  int nReglageSortie(int a, int b, BOOL bImprimante);
  BOOL bChoisitDestination(int nCode, const WCHAR* pszNom);
  void vSetModeInfoDC(int nValeur);
  // One tab-separated field of the printer output's list text for nQuoi; modes 1 and 2 give its
  // line breaks as tabs.
  BOOL bListeImprimantes(WCHAR* pszTampon, int nTaille, int nQuoi, int nPartie, int nMode = 0);
  BOOL bOptionsPDF(DWORD dwBits, const char* pszTexte1, const char* pszTexte2, int nNombre);
  DWORD dwGetOptionsPDF();
  BOOL bIndicateurJob();
  void SetParamDuplicata(int nValeur, const WCHAR* const apszTextes[5]);
  void SetImprimanteEnAttente(const WCHAR* pszNom);
  void vSelectionneImprimanteEnAttente();
  BOOL bGetNomImprimante(WCHAR* pszNom, int nTaille);
  int nGetCopies();
  BOOL bImprimanteChoisie();
  const CTString& GetTitre();
  // What the PDF export reads of the job.
  const STOptionsPdf& GetOptionsPdf() override;
  BOOL bMargesMoteur() override { return FALSE; }
  uint32_t nGetMotPage(int) override { return 0; }
  BOOL bNomExport() override { return FALSE; }
  int nGetMotNomExport() override { return 0; }
  // Copies one output's fonts and current font into another.
  static BOOL bCopiePolices(COutput* pclSource, COutput* pclDestination);

  // The job's text-option word (64 at construction). Bits 1, 2, 4 and 16 carry a text each and
  // bit 8 a folder, made when missing; a bit is set while its text is not empty. The value of
  // option 64 (14 at construction) is kept apart.
  void SetOptionsJob(DWORD dwBits, int nValeur);
  void SetOptionTexte(int nBit, const WCHAR* pszTexte);
  DWORD dwGetOptionsTexte();
  // The text of one of the bits 1, 2, 4, 8 and 16; empty for any other value.
  CTString GetOptionTexte(int nBit);
  int nGetValeurOption64();
  // A value the job keeps for its caller (1000 at construction and after each close): the last
  // page a report run prints.
  void SetValeurJob(int nValeur);
  int nLitValeurJob();
  // The value the caller gave since the job was made or closed; 0 when it gave none.
  int nGetValeurJobDonnee();
  // The text a named destination (code 15) carries.
  void SetNomDestination(const WCHAR* pszNom);
  CTString GetNomDestination();

 private:
  // Appends an output made here (deleted when the list refuses it) and makes the measuring
  // output again.
  BOOL __bAjouteNouvelleSortie(COutput* pclSortie, BOOL bCourante);
  template <typename TExport>
  BOOL __bCreeExport(const WCHAR* pszNom, BOOL bGenerique);
  // Brings the measuring output into line with the output after a settings change.
  BOOL __bApresReglage(COutput* pclSortie, BOOL bReussi, int nMode);
  template <typename F>
  BOOL __bOperationImprimante(F&& operation);
  // The printer output (after waiting for the worker) or the current output.
  COutput* __pSortieReglage(BOOL bImprimante);
  // A document start that failed: the settings no longer follow the current output.
  BOOL __bEchecDebutDocument();
  // Deletes every output of the list; the job's own measuring output stays.
  void __SupprimeSorties();
  // The measuring output when it is not one of the list (the job's own), else null; under the
  // job lock.
  COutput* __pMesureHorsListe();
  // The close's part of the destination state, under the job lock.
  void __FermeDestination();
  // The PDF option texts overwritten, then emptied.
  void __EffaceOptionsPdf();

 public:
  // (end of destinations)

  // --- fonts of the job ------------------------------------------------------------------------
  // Sizes of named fonts are kept within these bounds.
  static constexpr int TAILLE_POLICE_MIN = 1;
  static constexpr int TAILLE_POLICE_MAX = 1638;
  BOOL nCreePolice(int nId, int nTaille, int a, int b, int c, int d);
  BOOL nCreePoliceNom(int nId, int nTaille, int a, const WCHAR* pszNom, int b, int c, int d);
  int nCreePoliceSurface(int nId, int a, const WCHAR* pszNom, int b, int c, int d);
  BOOL bSelectPolice(int nId);
  // The id of the font of a description, made in both outputs when missing.
  int nGetPolice(const CDescPolice* pclDescription);
  void SelectPoliceDesc(const CDescPolice* pclDescription);
  const WCHAR* pFormateSequencePolice(CTString& clSortie, const CDescPolice* pclDescription);
  int nGetPoliceCourante();
  // Warns the host (90036) when the font of the id stands in for a face that is missing.
  void SignalePoliceSubstituee(int nId);
  // Usable width and height (as dGetLargeurUtile) for the font of a description, found or made.
  double dGetLargeurUtileDesc(const CDescPolice* pclDescription);
  double dGetHauteurUtileDesc(const CDescPolice* pclDescription);
  // Width and height in mm of an image memo and of an image value on the measuring output; 0.0
  // when the job is aborted or the image gives no size.
  double dMesureImageX(CKLMemoImage* pclMemo);
  double dMesureImageY(CKLMemoImage* pclMemo);
  double nMesureTexteXUnite(IObjetImage* pclImage);
  double nMesureTexteYUnite(IObjetImage* pclImage);
  // The image record that loads a memo's image: its file name, its host image and its bytes.
  static STDescripteurImage DescripteurMemo(const CKLMemoImage& clMemo);

 private:
  double __dMesureImage(const std::function<double(COutput&)>& mesure);
  // Creates the font in the current and the measuring output, selects it again when it is the
  // current font and records the creation for the worker.
  template <typename FCree, typename FEnregistre>
  void __CreePolice(int nId, FCree&& cree, FEnregistre&& enregistre);

 public:
  // (end of fonts)

  // --- page-format properties ------------------------------------------------------------------
  int nSetProprieteFormatPageEntier(int nId, int nValeur, STParamPrinter& stParam, int nDrapeau, int nPage);
  int nSetProprieteFormatPageChaine(int nId, const WCHAR* pszTexte, STParamPrinter& stParam, int nDrapeau, int nPage);
  int nSetProprieteFormatPage(int nId, const CXYString<char>& clOctets, STParamPrinter& stParam, int nDrapeau,
                              int nPage);
  int nSetProprieteFormatPageDefaut(IFormatPage* pclFormat, int nPage);
  BOOL bGetProprieteFormatPage(CAny* pclValeur, int nId, STParamPrinter& stParam);
  IFormatPage* pCreeFormatPage(int a, int b, int nOrientation);
  BOOL bAppliqueFormatPage(const STParamPrinter& stParam, DWORD dwMasque, int nDrapeau, int nPage);
  BOOL bFormatPageEnAttente();
  // Fills the format from a page-format command's stored record; 0 when it cannot be read.
  static BOOL LitFormatPageCommande(CFormatPage& clFormat, const CCmd* pclCmd);
  // Worker side: a page-format command's fields wait in the page-format manager for the next
  // page break, which takes them (null when none wait) and applies them between the pages.
  void AjouteFormatEnAttente(const CFormatPage& clFormat);
  CFormatPage* pPrendFormatEnAttente();
  void AppliqueFormatEntrePages(const CFormatPage& clFormat);
  CGestionFormatPage& GetGestionFormatPage() { return m_clGestionFormatPage; }

 private:
  // Error 90005 in the job's error record.
  void __SignaleProprieteInconnue();
  // A report page given as -1 is the page after the current one.
  int __nPageEtat(int nPage);

 public:
  // (end of page formats)

  // --- text printing and measures --------------------------------------------------------------
  // A text cut at its in-text control sequences (escape, "ZV", a two-character code, a value,
  // escape): each piece with the sequence that follows it; the last piece has none.
  struct STSegmentTexte {
    CTString clTexte;
    BOOL bSequence = FALSE;
    WCHAR cCode = 0;  // 'F' font, 'H' horizontal, 'V' vertical position; 0 for another code
    CTString clValeur;
  };
  // An escape without its closing escape is text, not a sequence.
  static std::vector<STSegmentTexte> DecoupeSequences(const WCHAR* pszTexte);
  // A font sequence selects the font, a position sequence sets the position; a value that is
  // not a number, like an unknown code, has no effect.
  void AppliqueSequence(const STSegmentTexte& stSequence);
  // The same into pending values; FALSE (nothing written) when the sequence has no effect.
  static BOOL LitSequence(const STSegmentTexte& stSequence, int* pnPolice, double* pdX, double* pdY);

  // The text-flow state, read at once under the job lock.
  struct STEtatTexte {
    double dX = 0.0, dY = 0.0;
    int nPage = 0;  // the current page index
    int nPolice = 0;
    double dLargeurZone = 0.0, dHauteurZone = 0.0;
  };
  STEtatTexte LitEtatTexte();
  // Stores where a text ended, as the measuring output laid it out.
  void SetFinTexte(double dX, double dY, int nPage);

  // The text mode word read back from the printer settings: 1 (MODE55) collects the pieces of a
  // line and lays them out when the line ends.
  void SetModeTexte(int nMode);
  int nGetModeTexte();
  // One line of text at the current position; the job's position moves over it at once, as the
  // measuring output lays the text out. Answers 0 when the job is aborted or failed or a command
  // could not be recorded.
  BOOL bImprimeTexteLigne(const WCHAR* pszTexte, BOOL bDrapeau, BOOL bNouvelleLigne);
  BOOL bImprimeTexteDirect(const WCHAR* pszTexte, BOOL bDrapeau, BOOL bNouvelleLigne);
  BOOL bImprimeTexteMode55(const WCHAR* pszTexte, BOOL bDrapeau, BOOL bNouvelleLigne);
  // The MODE55 pieces: -1.0 for x or y and -1 for the font stand for the values of the piece
  // before (for the first piece, the job's current ones).
  void AjouteMorceauTexte(const WCHAR* pszTexte, int nPolice, BOOL bLimite, double dX, double dY);
  void DisposeMorceauxTexte();
  BOOL EmetMorceauxTexte(BOOL bAvecSaut);
  void VideMorceauxTexte();
  // Lays out, prints and empties the pending pieces (end of a line, page-break position, end of
  // the document).
  BOOL bEcritMorceauxTexte(BOOL bAvecSaut);
  BOOL bMorceauxEnAttente() const { return !m_tabMorceaux.empty(); }
  // 1 when the measuring output's copy of the current font has a non-zero angle: multi-line
  // text then goes line by line.
  int nGetPoliceMesure();
  // Text fitted into the rectangle from (x1, y1) to (x2, y2); first and last are 1-based, last
  // -1 for the end. Answers the number of characters that fit (0 on failure).
  int bImprimeTexteZone(const WCHAR* pszTexte, DWORD dwAlignement, int nPremier, int nDernier, double dY1, double dX1,
                        double dY2, double dX2);
  int nImprimeTexteHTMLZone(const char* pszTexte, int nPremier, int nOption, double dY1, double dX1, double dY2,
                            double dX2);

  // Measures, in mm on the measuring output unless told; 0 when the job is aborted.
  double dGetLargeurUtile(int nPolice);
  double dGetHauteurUtile(int nPolice);
  // Axis 1 is x, 0 is y.
  double dUniteVersMm(int nValeur, int nAxe);
  int nMmVersUnite(double dMm, int nAxe);
  // Width of a text that may hold control sequences, summed over its pieces; with font -1 a font
  // sequence changes the font of the pieces after it. A measure changes nothing of the job.
  double dMesureElement(const WCHAR* pszTexte, int nPolice, int nOption);
  double dMesureTexteSimple(const WCHAR* pszTexte);
  // Kind 0 plain text (characters first to last, 1-based), kind 5 HTML; any other kind 0.0.
  double dMesureTexteRiche(const WCHAR* pszTexte, int nGenre, int nPremier, int nDernier, double dLargeur);
  // Kind 7 rich text, any other plain text.
  double dMesureTexteRicheLargeur(int nPolice, const WCHAR* pszTexte, double dLargeur, int nGenre);
  // Width and height of a text in the current font.
  double dMesureTexteX(const WCHAR* pszTexte);
  double dMesureTexteY(const WCHAR* pszTexte);
  // Read from the printer output once the worker is idle; 0 without one.
  double dGetDecalageY();
  double dGetDecalageX();
  double dGetHauteurPage();
  double dGetLargeurPage();
  ICmdManager* pGetCmdManager() { return &m_clCmdManager; }
  // At the close (under the job lock): the pending pieces are freed and the measuring font
  // cache forgotten.
  void ReinitialiseTexte();
  // (end of text)

  // --- lines, rectangles, polygons, barcodes, links, images ------------------------------------
  // Each answers FALSE when its command could not be recorded (aborted or failed job, no memory).
  BOOL bTraitHorizontal(int a, int b, double d1, double d2, double d3);
  BOOL bTraitVertical(int a, int b, double d1, double d2, double d3);
  BOOL bDessineTrait(int a, int b, double dX1, double dY1, double dX2, double dY2, double d);
  // Shade in percent; an export output (or no report manager) gets the fill and the frame of a
  // filled rectangle as two commands.
  BOOL bRectangleTexte(int nNuance, COLORREF nCouleur, int nStyle, int nRemplissage, int nBordure, double dY1,
                       double dX1, double dY2, double dX2, double dStylo);
  BOOL bRectangleHTML(int a, int b, int nStyle, int d, double dY1, double dX1, double dY2, double dX2, double d5,
                      double d6, double d7);
  BOOL bPolygone(const STPointMM* pstPoints, int nPoints, int a, int b, int nStyle, int d, double dStylo);
  BOOL bCodeBarre(const WCHAR* pszValeur, int nType, int e, double dY1, double dX1, double dY2, double dX2);
  // The host's barcode object checks the value first; its refusal is a warning in the record.
  BOOL bCodeBarreHote(const CParamCodeBarre& clValeur, CXError* pclErreur, double dY1, double dX1, double dY2,
                      double dX2);
  // A barcode value of the language (a typed value holding the host's barcode object): the host's
  // barcode object fills the parameters from it, in the job's call context, then as above.
  BOOL bCodeBarreHote(const CAny& clValeur, CXError* pclErreur, double dY1, double dX1, double dY2, double dX2);
  // A text line carrying a link target, at the current position; the position moves to the
  // start of the next line.
  int nImprimeLien(const WCHAR* pszTexte, const WCHAR* pszCible, int nGenre, const WCHAR* pszTexte3,
                   const WCHAR* pszTexte4);
  // Images: the eight doubles are the target (y1, x1, y2, x2; -1.0 for y2 and x2 is the natural
  // size) and the source rectangle (sy1, sx1, sy2, sx2; sx1 -1.0 for none). With the host's
  // report manager the image becomes a page command (type 33) of an image print information;
  // without, the measuring output loads it. A loading failure is reported in the error record
  // when one is given.
  BOOL bImprimeImage(uintptr_t a, uintptr_t b, const WCHAR* pszC, int nAffichage, const double ad[8],
                     CXError* pclErreur);
  BOOL bImprimeImageMemoire(const WCHAR* pszNom, int nAffichage, const double ad[8], CXError* pclErreur);
  BOOL bImprimeImageMode(CKLMemoImage* pclMemo, int nAffichage, const double ad[8], CXError* pclErreur);
  BOOL bImprimeImageModeEx(IObjetImage* pclDessin, int nAffichage, const double ad[8], CXError* pclErreur);
  // Where an image comes from; the first source set is used, in this order.
  struct STSourceImage {
    CKLMemoImage* pclMemo = nullptr;  // an image value used as it is
    const WCHAR* pszNom = nullptr;    // a file whose bytes are read
    IObjetImage* pclDessin = nullptr;  // a drawing object that renders a host image
    // the host painter's loader: used when the first word is not 0 and the name not empty
    uintptr_t nValeur1 = 0;
    uintptr_t nValeur2 = 0;
    const WCHAR* pszFichier = nullptr;
  };
  // The report-manager route of the four image calls; FALSE when the image cannot be had or
  // its command not recorded. *pbSansInfo (when given) tells whether it was the manager that made
  // no image information.
  BOOL bImprimeImageHote(const STSourceImage& stSource, int nAffichage, const double ad[8], BOOL* pbSansInfo = nullptr);
  // The image value of a source with one reference for the caller, or null when the source
  // gives no image.
  CKLMemoImage* pChargeImageDescripteur(const STSourceImage& stSource);
  // Drawn objects of the host (the language's PDF signature values) become signature elements of
  // the report manager's signature print information, recorded as block commands. A graphic
  // object is printed for the document part of the index; it is refused with error 90040 when it
  // is missing, 90039 while a host drawing's document is open, and with message 9180 (level 3)
  // without a positive width and height.
  BOOL bImprimeObjetGraphique(int nIndice, ISignaturePDF* pclObjet, CXError* pclErreur);
  // Whether the object may be printed: an aborted or failed job lets it through; without the
  // report manager it may not, silently.
  BOOL bVerifieObjetGraphique(ISignaturePDF* pclObjet, CXError* pclErreur);
  BOOL bImprimeObjetSignature(ISignaturePDF* pclObjet);
  // The report manager's signature information of the object's area, one reference for the
  // caller; null without a manager or when it makes none.
  IInfoChampImpression* pclCreeInfoSignature(ISignaturePDF& clObjet);
  // The object as a signature element over that information (whose reference it takes).
  BOOL __bImprimeSignature(ISignaturePDF& clObjet, IInfoChampImpression* pclInfo);
  // A host drawing printed alone to the PDF file of that name, on a page of the size of the
  // picture the host painter loads from that file, on the drawing's page (a page the picture
  // lacks is message 8885, level 2).
  BOOL bImprimeDessin(const WCHAR* pszNom, ISignaturePDF* pclDessin, CXError* pclErreur);
  // (end of shapes)

  // --- positions, page breaks, margins ---------------------------------------------------------
  // The job keeps the caller's position clamped to the zone; the command carries it unclamped.
  BOOL bSetPositionX(double dX);
  BOOL bSetPositionY(double dY);
  // The report run's position, read back as the job's.
  void SetPositionXEtat(double dX);
  void SetPositionYEtat(double dY);
  BOOL bPositionneSautPage(int nLignes);
  BOOL bSetMarges(double dHaut, double dBas, double dGauche, double dDroite);
  // Refills a margins command still waiting last in line, else records a new one.
  void EnregistreMarges(double dHaut, double dBas, double dGauche, double dDroite);
  void SetZoneImpression(BOOL bDrapeau, double* pdLargeur, double* pdHauteur, double dHaut, double dBas,
                         double dGauche, double dDroite);
  // left, top, right, bottom
  BOOL bGetMarges(double adMarges[4]);
  // With n > 0 the current page becomes number n; answers the current page number.
  int nSetNumeroPage(int n);
  // (end of positions)

  // --- report runs: the layout engine ----------------------------------------------------------
  BOOL bDebutImpression(const STInfoImpression& stInfo);
  BOOL bImprimeElement(IPrnElement* pclElement, int nOption, double* pdY, double dEcart);
  void SetReserveBasPage(double dHauteur);
  void SetHauteurUtileMoteur(double dHauteur);
  BOOL bTientDansPage(IPrnElement* pclElement);
  BOOL bSautPageMoteur();
  BOOL bColonneOuPageSuivante();
  BOOL AjouteImageFondCourante(CImageExt* pclImage);
  int nAjouteZoneMoteur(void* pObjet);
  int nGetColonneCourante();
  void SetNbColonnes(int n);
  void SetNbPagesEnLargeur(int n);
  void SetPasseMoteur(int n);
  // Back to the top of the page: x 0; with a page break (outside flow outputs) y 0 and the next
  // page index.
  void RetourDebutPage(BOOL bSautPage);
  CMoteurEtat& GetMoteur() { return m_clMoteur; }
  IJobMoteur* pGetJobMoteur() { return &m_clJobMoteur; }
  // At a page start of a report run: the running report's information object (through the
  // report manager) is told the kind of the job's destination.
  void NotifieDestination();
  // The notification (1 to 10) that tells a running report the kind of a destination code; 0
  // for a code that sends none.
  static int nNotificationDestination(int nDestination);
  // Whether a setting must reach the current output through its command only: the layout engine
  // holds the worker for page totals while commands wait in the queue, and a setting applied to
  // the current output now would reach the commands queued before it.
  BOOL bReglageParCommande();
  // The output a setting meant for pclCible is applied to at once: pclCible, or the measuring
  // output when pclCible is the current output and bReglageParCommande holds (the current output
  // then takes the setting from its command, in order).
  COutput* pGetSortieReglage(COutput* pclCible);

  // --- state -----------------------------------------------------------------------------------
  BOOL bEstAnnule() override { return m_bAnnule.load(); }
  // Also writes 0 to the error code.
  BOOL bEstAnnule(int* pnCode);
  BOOL bDocumentCommence() const { return m_bDocumentCommence.load(); }
  BOOL bDocumentTermine();
  BOOL bEchecImpression();
  void SetDocumentTermine() override;
  BOOL bFinDocumentEnFile();
  CXError* pGetErreur() { return &m_clErreur; }
  uintptr_t nGetContexte() const { return m_nContexte; }
  BOOL bModeEtat() override;
  void SetModeEtat(BOOL bModeEtat);
  BOOL bTravailleurActif() const { return m_bTravailleurActif.load(); }
  void SetExecutionAsynchrone(BOOL bAsynchrone);
  const CTString& GetFichierProduit();
  int nGetIndicePageCourante();
  // Mode 0 replaces the option mask; any other mode keeps only the bits given plus 0x1C800 of
  // the current mask. The previous mask is kept each time; a report run's close restores it.
  void SetMasqueOptions(DWORD dwBits, int nMode);
  DWORD dwGetMasqueOptions();
  void vSetCouleurFond(COLORREF nCouleur);
  void SetOptionDebutDocument(int nValeur);
  // Values the job only keeps for the outputs that read them.
  void SetValeurImage(int nValeur);
  void SetValeur127(int nValeur);
  void SetOptionPasses(int nValeur);
  void SetMotSpooler(int nValeur);
  int nGetMotSpooler();
  double dGetPositionX();
  double dGetPositionY();

  // Holds or releases the job lock (re-entrant for its owner thread).
  void DebutSynchro() override {
    m_csJob.lock();
    ++s_nVerrouJobTenu;
  }
  void FinSynchro() override {
    --s_nVerrouJobTenu;
    m_csJob.unlock();
  }
  // How deep this thread holds the job's lock: a recording made under it never waits for the
  // worker, which needs that lock to go on.
  static inline thread_local int s_nVerrouJobTenu = 0;
  CVerrouRecursif& GetVerrou() { return m_csJob; }

  // --- what the outputs read of the job --------------------------------------------------------
  int nGetDestination() const override { return m_nDestination; }
  // The destination code (eDESTINATIONPRN) applied at the next document start.
  void SetDestination(int nCode) { m_nDestination = nCode; }
  int nGetPositionSautPage() override;
  // Waits for the worker to reach the end of the document or run out of commands, then fills the
  // record from the printer output.
  int nAppliqueProprieteImprimante(STParamPrinter& stParam, DWORD dwMasque) override;
  void SetPageTerminee() override;
  // The call context with a hold for the caller, or a new "VM" proxy of the host when the job
  // has none; null without either.
  IVM* pGetObjetVM() override;
  uintptr_t nGetValeurContexte() override;
  BOOL bMoteurActif() override { return m_clMoteur.bEstDemarre(); }
  uintptr_t nGetEntreePage(int nIndice) override { return uintptr_t(m_clMoteur.nGetEntreePage(nIndice)); }
  // Keeps a copy of the description for the page index: replaces the entry, or fills the list
  // up to the index with the last entry first.
  void SetInfoDC(int nPage, IInfoDC* pclSource) override;
  // The page's description with a reference for the caller; outside the list, the current
  // output's when asked, else null.
  IInfoDC* pGetInfoDC(int nPage, BOOL bSortie);
  int nGetNbInfoDC() { return m_tabInfoDC.nGetNombre(); }

  // --- what the printer and export outputs read of the job -------------------------------------
  int nGetTypeSortieCourante() override;
  int nGetMotSautPage() override { return m_nDestination; }
  int nGetModeImage() override;
  ICodeBarreHote* pGetCodeBarre() override;
  int nGetNbPasses() override;
  // The job makes one pass whatever the report asks.
  int nGetNumeroPasse();
  const WCHAR* pszGetCheminCible() override;
  void SetNomFichierSortie(const WCHAR* pszNom) override;
  BOOL bGarderFichier() override;
  int nGetPageGardee() override;
  // nPage: the kept file's page (from 1) that the document's first page goes over.
  void SetGarderFichier(BOOL bGarder, int nPage = 1);
  const STInfoRepertoire* pGetInfoRepertoire() override { return &m_stInfoRepertoire; }
  uintptr_t nGetImageHote() override;
  IVM* pGetObjetExterne() override;
  // The host's temporary folder (its function 97 of module 0), in a buffer of 260 characters;
  // empty when no host answers.
  void GetRepertoireTemporaire(WCHAR* pszDossier) override;
  IVMPrincipal* pGetPrincipal() override;
  BOOL bGestionnaireEtat() override { return PRN_pGetManagerEtatExe() != nullptr; }
  CImageFondEtat* pGetImagesFond() override { return m_clMoteur.pGetImagesFond(); }
  void SetErreurDocument(const CXError& clErreur) override;

  // --- the host's call context -------------------------------------------------------------------
  // The caller id and call context of the host call in progress; with bFige the context is
  // pinned, and later replacements keep it until the close.
  void SetCallContext(int nIdAppelant, IVM* pclContexte, BOOL bFige);
  // Replaces the call context unless it is pinned.
  void SetObjetVM(IVM* pclContexte);
  int nGetIdAppelant() override;
  // Replaces the counted host object kept for the exports.
  void SetObjetExterne(IVM* pclObjet);
  void SetModeImage(int nValeur);

 private:
  // An output of the job as the layout engine measures it: the current or the measuring output,
  // looked up at each call so that it never outlives a close.
  class CSortieMoteur : public ISortieMoteur {
   public:
    CSortieMoteur(CPrint* pclJob, BOOL bMesure) : m_pclJob(pclJob), m_bMesure(bMesure) {}
    int nGetType() override;
    double dGetHauteurUtile(int nPolice) override;
    double dGetLargeurUtile(int nPolice) override;
    void vReserve116(int a, int b) override;
    double nImprimeTexte(int nPolice, const WCHAR* pszTexte, int bVariable, int nLangue, int nParam1, int* pnCompte,
                         double dLargeur, double dHauteur) override;
    double dMesureTexteRiche(CContenuHTML* pclContenu, int bVariable, int nPremiere, int* pnLignes, int nDerniere,
                             double dLargeur, double dHauteur) override;
    double dReserve73(CContenuHTML*, int, int, double) override { return 0.0; }

   private:
    COutput* pSortie();
    CPrint* m_pclJob;
    BOOL m_bMesure;
  };
  // The job as the layout engine sees it.
  class CJobMoteur : public IJobMoteur {
   public:
    explicit CJobMoteur(CPrint* pclJob) : m_pclJob(pclJob) {}
    BOOL bEstAnnule() override;
    ISortieMoteur* pGetSortieMesure() override;
    IListeCmdMoteur* pclNouvelleListe(BOOL bCapture) override;
    void TransfereListe(IListeCmdMoteur* pclListe) override;
    int nGetNbCmd() override;
    IPrnElement* pclGetElementCmd(int nIndex) override;
    BOOL bCmdEnFile(int nIndex) override;
    void SetTotalPagesCmd(int nIndex, int nTotal) override;
    void AjouteCmdFinDocument() override;
    void SetExecutionAsynchrone(BOOL b) override;
    void StartWorker() override;
    void RetourDebutPage(int n) override;
    IPrnElement* pclCreeElement(BOOL bChamp) override;
    CXError* pclGetErreur() override;

   private:
    CPrint* m_pclJob;
  };

  virtual ~CPrint();

  // Records a command of the type with the parameters the filler adds, as every drawing call
  // does: nothing when aborted, lazy opening, nothing when failed, then the worker is started.
  template <typename F>
  BOOL __bEnregistre(uint32_t nType, int nNbParametres, F&& remplit);
  void __AttendFileCourte();
  // The worker's side: lets a waiting recorder go once the queue is short again.
  void __SignaleFileCourte(int nEnAttente);
  // Under the job lock: the index past the last queued command, the command of an index (null
  // once executed), and the removal of the executed run at the front of the array.
  int __nFinCommandes() const { return m_nDebutTableau + m_tabCommandes.nGetNombre(); }
  CCmd* __pCommande(int i) const {
    if (i >= m_nDebutTableau) return i < __nFinCommandes() ? m_tabCommandes[i - m_nDebutTableau] : nullptr;
    return i >= m_nPremierIndice ? __pCommandeDebordee(i) : nullptr;
  }
  // A command of the spilled run: kept in memory, or still in the file (the mark), or executed.
  CCmd* __pCommandeDebordee(int i) const;
  // The slots of the spilled run leave the array: its commands still in memory are kept by index.
  void __RetireRunDebordee(int nFin);
  void __EffaceCommande(int i, CCmd* pclCmd);
  void __RetireCommandesExecutees();
  // Under the job lock, while the worker is held: past the bound, the commands held so far go
  // to the spill file, each slot keeping the mark of a spilled command.
  void __Deborde();
  // Under the job lock, by the worker: the command of a slot, read back when it was spilled;
  // null when it cannot be (the document has then failed).
  CCmd* __pCommandeRelue(int i);
  // Whether the command ran (the document is begun): then it is to be deleted.
  bool __bExecute(int i, CCmd* pclCmd);
  // Under the job lock: the first command not yet executed from index i on (i moved to it, past
  // the executed run at the front), null when the queue ends before one.
  CCmd* __pclProchaine(int& i) const;
  // Under the job lock, by the worker once a command is done: the next command from index i on,
  // with i moved to it, when it is a block in memory (ready to run, its page total written);
  // null otherwise (none yet, one to read back, or one that may end the page), for the loop's
  // own look-up.
  CCmd* __pclBlocEnMemoire(int& i);
  void __EchecDebord(int nErrno);
  // Under the job lock, by the worker: the page total given for the command's page-count field
  // goes into the field's text before the command prints.
  void __EcritTotalPages(int i, CCmd* pclCmd);
  static bool __bDebordee(const CCmd* pclCmd) { return pclCmd == &s_clDebordee; }
  static CCmd s_clDebordee;
  // Takes the job's work on a page start away from the output: a new record made current.
  // The description comes from one output's page surface and the rectangle from another's
  // settings: the measuring and the current output on the caller's side, the reverse on the
  // worker's.
  BOOL __bNouvellePage(COutput* pclSortieInfo, COutput* pclSortieRectangle, int nPremiereCommande, CCmd* pclSuite);
  void __ReinitialiseSortie(COutput* pclSortie);
  void __GereException(const CPrintException& clException);
  BOOL __bDocumentReussi();

  // fields of destinations, printer settings and PDF options
  BOOL m_bReglagesSortie = FALSE;     // the current output's settings go to the measuring output
  BOOL m_bSortieGenerique = FALSE;
  BOOL m_bImprimanteChoisie = FALSE;
  BOOL m_bMargesMesure = FALSE;       // margins go to the measuring output
  BOOL m_bDestinationNommee = FALSE;
  BOOL m_bMarqueDestination = FALSE;
  BOOL m_bDemandeDestination = FALSE;
  BOOL m_bTitreDonne = FALSE;
  CTString m_clNomCible;
  CTString m_clImprimanteEnAttente;
  int m_nSelectionEnAttente = 0;
  BOOL m_bSelectionSupprimee = FALSE;
  // The PDF options live as long as the document: wiped at the reset and at the close.
  DWORD m_dwOptionsPdf = 0;
  std::string m_sTextePdf1;
  std::string m_sTextePdf2;
  int m_nNombrePdf = 18;
  STOptionsPdf m_stOptionsPdf;
  int m_nDuplicata = 0;
  CTString m_aclDuplicata[5];
  CTString m_clRepertoireChemin;
  CTString m_clRepertoireWeb;
  CTString m_clRepertoireLocal;
  DWORD m_dwOptionsTexte = 64;
  CTString m_aclOptionsTexte[5];  // bits 1, 2, 4, 8 (the folder) and 16
  int m_nValeurOption64 = 14;
  int m_nValeurJob = 1000;
  bool m_bValeurJobDonnee = false;
  CTString m_clNomDestination;
  // (end of destination fields)
  // fields of fonts and page formats
  // (end of font fields)
  // fields of text printing and measures
  struct STInfoTexte {
    double dX = -1.0;
    double dY = -1.0;
    int nPolice = -1;
    double dHauteur = 0.0;
    double dHauteurLigne = 0.0;
    CTString clTexte;
  };
  std::vector<STInfoTexte> m_tabMorceaux;
  int m_nPoliceMesure = -1;  // the measuring font cache: id and angle
  int m_nAttributPoliceMesure = 0;
  CCmdManager m_clCmdManager{this};
  // A text command of the long form: position, page index, font and margins.
  BOOL __bEnregistreTexte(const WCHAR* pszTexte, BOOL bDrapeau, BOOL bNouvelleLigne, const double adMarges[4]);
  BOOL __bFinLigneMode55(BOOL bDrapeau);
  // Characters first to last (1-based, both included; first below 1 counts as 1, last -1 or
  // beyond the end as the end); FALSE when first lies beyond last.
  static BOOL __bSousTexte(const WCHAR* pszTexte, int nPremier, int nDernier, CTString& clSortie);
  // Moves the job's position over the text as the measuring output lays it out.
  void __AvanceTexte(const WCHAR* pszTexte, BOOL bDrapeau, BOOL bNouvelleLigne);
  // The measuring output's margins in mm: left, top, right, bottom.
  void __LitMarges(double adMarges[4]);
  double __dTailleUtile(int nPolice, BOOL bLargeur);
  BOOL __bEchecFinEtat();
  // Opens the document for a measure; FALSE when aborted or failed.
  BOOL __bOuvrePourMesure();
  // The sum of a measure over the pieces of a text, each in the font its sequences choose.
  template <typename F>
  double __dSommeMorceaux(const WCHAR* pszTexte, F&& mesure);
  double __dMetriqueImprimante(double (COutput::*pfnMetrique)());
  // (end of text fields)
  // fields of shapes, positions and page breaks
  BOOL m_bMargesDemandees = FALSE;
  // Records an image loaded by an output as an image command (the caller's reference is kept
  // by the command).
  BOOL __bEnregistreImage(CImageExt* pclImage);
  template <typename F>
  BOOL __bImprimeImageSortie(F&& charge);
  // Message 8336 (level 3) in the caller's record, else reported to the print component.
  // pszNom: the file the image came from (null for none); nErrno: the loader's reason (0 for none).
  void __SignaleImageNonChargee(CXError* pclErreur, const WCHAR* pszNom = nullptr, int nErrno = 0);
  // Set while a host drawing's document is open: graphic objects are refused until the close.
  BOOL m_bDessinEnCours = FALSE;
  // Set by a host drawing's own PDF document, which is written into the file the drawing came
  // from: the export neither deletes that file nor waits for a report to open it.
  BOOL m_bGarderFichier = FALSE;
  int m_nPageGardee = 1;  // the drawing's page
  // The last value given to bPositionneSautPage: the measuring output's paper index.
  int m_nPositionSautPage = 0;
  // The shared route of the four image calls: the report manager's when there is one, else the
  // measuring output's loader.
  template <typename F>
  BOOL __bImprimeImageSource(const STSourceImage& stSource, int nAffichage, const double ad[8], CXError* pclErreur,
                             F&& charge);
  // (end of shape fields)
  std::atomic<uint32_t> m_nCompte{1};
  DWORD m_nThreadCreateur;
  CVerrouRecursif m_csJob;
  CVerrouRecursif m_csSecondaire;
  uintptr_t m_nContexte;

  CTTableauPtr<COutput> m_tabSorties{1};
  COutput* m_pclSortieCourante = nullptr;
  COutput* m_pclSortieMesure = nullptr;
  CTabPage* m_pclTabPages = nullptr;
  CPage* m_pclPageCourante = nullptr;
  int m_nNbPages = 0;

  // The queue. Commands keep the index they were given when queued; executed ones are deleted
  // and, once a long run of them has built up at the front, their slots leave the array: the
  // array's first slot holds the command of index m_nPremierIndice.
  CTTableauPtr<CCmd> m_tabCommandes{100};
  int m_nPremierIndice = 0;
  // A held queue past its bound: the commands before m_nDebutTableau (the array's first slot)
  // are in the spill file but those kept here, in memory, by index (executed ones leave).
  int m_nDebutTableau = 0;
  std::map<int, CCmd*> m_tabGardees;
  // The spilled command read back last and not deleted yet: the worker reads one at a time,
  // so it waits here rather than in a node of the map made and freed for each.
  int m_nIndiceRelue = -1;
  CCmd* m_pclRelue = nullptr;
  // The page totals of the page-count fields of queued commands, by command index: written into
  // the fields when the worker takes their commands, which may have been spilled meanwhile.
  std::map<int, int> m_tabTotauxPages;
  int m_nIndiceSuivant = 0;
  // The records of a held queue: the commands from m_nDebutRetenus on are still objects, and
  // m_nOctetsRetenus is what those before the last one take; past CDebordCommandes::OBJETS_MAX
  // (or the bound, if lower) they become records, which spill past the bound.
  CDebordCommandes m_clDebord;
  size_t m_nLimiteDebord = CDebordCommandes::nLimiteReglee();  // read again at each close
  size_t m_nOctetsRetenus = 0;
  int m_nDebutRetenus = 0;
  int m_nVusDebord = 0;  // the commands before it were looked at by a pass once already
  std::vector<std::pair<int, CCmd*>> m_tabLotDebord;  // the batch a pass hands to the spill
  std::atomic<BOOL> m_bDebordEchoue{FALSE};  // the document failed: it is given up at its end
  std::atomic<BOOL> m_bTravailleurActif{FALSE};
  std::atomic<BOOL> m_bLibererFinTravailleur{FALSE};
  CSemaphore m_semTravailleur;
  CSemaphore m_semFinDocument;
  std::shared_ptr<STFilTravailleur> m_pFilTravailleur;  // under the job lock
  // Hands a run to the job's thread, started when it has none; FALSE when it cannot start.
  BOOL __bDemandeRun();
  // The job's thread leaves once its run, if any, is over.
  void __TermineFilTravailleur();
  CXTableauCmdEnAttente* m_pclListeEnAttente = nullptr;

  std::atomic<BOOL> m_bDocumentCommence{FALSE};
  BOOL m_bPageCommencee = FALSE;
  CSemaphore m_semPageSortie;
  std::atomic<BOOL> m_bAnnule{FALSE};
  std::atomic<BOOL> m_bArreteApresException{FALSE};

  int m_nDestination = 0;
  CTString m_clTitre;
  CTString m_clNomFichier;
  BOOL m_bFinDocumentEnFile = FALSE;
  // brackets each ordinary command, so that an abort that waits never lands inside one; taken
  // and given on one thread each time, at every command: a plain lock
  std::mutex m_mtxExecution;
  BOOL m_bSortieUtilisable = TRUE;
  BOOL m_bModeEtat = FALSE;
  BOOL m_bDocumentTermine = FALSE;
  BOOL m_bEchec = FALSE;
  // The document could not be started or its file made: the failure outlives the close, for the
  // document's end and the failure flag to answer it, until the next document start.
  BOOL m_bEchecDocument = FALSE;
  BOOL m_bMoteurTermine = FALSE;
  std::atomic<BOOL> m_bMoteurOccupe{FALSE};
  int m_nModeTexte = 0;
  COLORREF m_nCouleurFond = 0xFFFFFF;
  CTString m_clTexteDebutDocument;
  int m_nMotSortie = 0;
  CTString m_clFichierProduit;

  int m_nPoliceCourante = 0;
  double m_dLargeurZone = 0.0;
  double m_dHauteurZone = 0.0;
  double m_dY = 0.0;
  double m_dX = 0.0;
  int m_nIndicePageCourante = 0;
  int m_nDecalageNumeroPage = 0;
  int m_nOptionDebutDocument = 0;
  int m_nCopies = 1;
  DWORD m_dwMasqueOptions = 0x1FFFF;
  DWORD m_dwMasqueOptionsPrecedent = 0x1FFFF;
  int m_nMotSpooler = 0;
  int m_nValeurImage = 0;
  int m_nValeur127 = 0;
  int m_nOptionPasses = 0;
  uint32_t m_nOptionsInfo = 0;  // the print-start record's first option bit
  int m_nModeImage = 0;
  int m_nIdAppelant = 0;
  IVM* m_pclObjetVM = nullptr;   // one hold
  BOOL m_bObjetVMFige = FALSE;
  IVM* m_pclObjetExterne = nullptr;  // one hold
  STInfoRepertoire m_stInfoRepertoire{1, u"", u"", u""};
  CTabInfoDC m_tabInfoDC;
  _CXErrorModule9 m_clErreur;
  CGestionFormatPage m_clGestionFormatPage{this};
  std::atomic<BOOL> m_bExecutionAsynchrone{TRUE};
  std::atomic<std::thread::id> m_idTravailleur{};
  std::mutex m_mtxFile;
  std::condition_variable m_cvFile;
  // Aborts waiting for the execution semaphore: the worker lets them have it between two
  // commands instead of taking it back at once, which would make them wait for the whole queue.
  std::atomic<int> m_nAbandonsEnAttente{0};
  std::mutex m_mtxAbandon;
  std::condition_variable m_cvAbandon;
  std::atomic<bool> m_bFileAttendue{false};
  CMoteurEtat m_clMoteur;
  CSortieMoteur m_clSortieCouranteMoteur{this, FALSE};
  CSortieMoteur m_clSortieMesureMoteur{this, TRUE};
  CJobMoteur m_clJobMoteur{this};
};

// Whether the executors of the job's commands are in the executor table (they install
// themselves at start-up; the job asks so that they are linked wherever it is).
BOOL PRN_bExecuteursJobInstalles();
BOOL PRN_bExecuteursFormatInstalles();

// Makes room for a file of that path: 1 when no file is there, or when the one there could be
// opened for reading and writing and was then deleted; 0 otherwise. A failure of the existence
// test other than a missing file puts the system error into the record (level 3) when one is
// given.
BOOL PRN_bSupprimeFichierExistant(const WCHAR* pszChemin, CXError* pclErreur);
