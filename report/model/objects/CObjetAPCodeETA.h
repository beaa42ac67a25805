// The base of every report object the host can address (the report, its blocks, groups and
// fields): the object's generic host part, numbered properties read and written through the
// table of accessor pairs, and numbered processes run in the VM.
#pragma once
#include <cstdint>

#include "foundation/components/STPropriete.h"
#include "platform/vm/api/IObjetBase.h"
#include "report/model/objects/CObjetAPCode.h"

class CAny;
class CTString;
class CXError;
class CZVBuffer;
class IAddRefRelease;
class IContexteExecutionEtat;
class IObjetAPCodeETA;
class IObjetPasserelle;
class IRQContexte;
class IVisiteurEtatExe;
class IVisiteurHote;
class IVM;
template <typename T>
class CXYString;

// Processes of report objects, 0x50000 + n.
enum eTRAITEMENT : uint32_t {
  eTRAIT_DEBUTIMPRESSION = 0x50000,
  eTRAIT_FINIMPRESSION = 0x50002,
  eTRAIT_AVANTIMPRESSION = 0x5000c,
  eTRAIT_APRESIMPRESSION = 0x5000d,
  eTRAIT_INITIALISATION = 0x5000e,
  eTRAIT_LECTURE = 0x5000f,
  eTRAIT_FILTRE = 0x50010,
  eTRAIT_RUPTURE = 0x50011,
  eTRAIT_CLIC = 0x50013,
  eTRAIT_50018 = 0x50018,
};

// Errors the report objects raise.
inline constexpr uint32_t ERR_OPERATION_HOTE = 210006;
inline constexpr uint32_t ERR_PROPRIETE_INTERDITE = 210039;
inline constexpr uint32_t ERR_GROUPE_VIDE = 210041;

class CObjetAPCodeETA : public CObjetAPCode, public IObjetBase {
 public:
  CObjetAPCodeETA();
  ~CObjetAPCodeETA() override;

  // --- counting, shared by the object and its generic host part ------------------------------
  uint32_t AddRef() override { return CObjet::AddRef(); }
  uint32_t Release() override { return CObjet::Release(); }
  CIObjetAPCodeETA* CreeIObjet() override;

  // --- IObjetBase ------------------------------------------------------------------------------
  IObjetBase* pclGetObjetBase() override;
  int nGetGenreObjetBase() override { return 3; }
  void* pclGetIObjet() override;  // the facade, as the host's generic object sees it
  int nGetValeurFixe() override { return 29; }

  // --- the object's own operations ---------------------------------------------------------------
  // "(NULL)" when called on a null object.
  static const WCHAR* pszGetNom(const CObjetAPCodeETA* pclObjet);
  virtual const WCHAR* pszGetNom() const { return m_sNom.pszGetTexte(); }
  virtual void SetNom(const WCHAR* pszNom) { m_sNom.Set(pszNom); }
  virtual IRQContexte* pclGetContexteRQ() { return nullptr; }
  virtual BOOL bOperationHote9(CAny* pclValeur, CXError* pclErreur);
  virtual IVM* pclGetVM() { return nullptr; }
  virtual int nReserveObjet11() { return 0; }
  virtual int nReserveObjet12() { return 0; }
  virtual int nReserveObjet13() { return 0; }
  // The facade with one reference for the caller.
  virtual IObjetAPCodeETA* pclGetInterfaceHote() { return pclGetInterface(); }
  virtual const WCHAR* pszGetNomSource() { return nullptr; }
  virtual int nReserveObjet16() { return 0; }
  virtual int nReserveObjet17() { return 0; }
  virtual int nReserveObjet18() { return 0; }
  virtual int nGetCategorie() { return 2; }
  virtual int nGetTypePublicHote() { return nGetTypeElement(); }
  virtual IObjetAPCodeETA* pclGetInterfaceParentHote() { return nullptr; }
  virtual int nReserveObjet22() { return 0; }
  virtual IAddRefRelease* pclGetContexteCode() { return m_pclContexteCode; }
  // The host document a document report stands for, with one reference for the caller; null
  // for every other report object.
  virtual IAddRefRelease* pclGetDocumentAssocie() { return nullptr; }
  virtual void SetIdCode(uint32_t nIgnore, uint32_t nBas, uint32_t nHaut);
  // The compiled code as the VM hands it (a counted object of the host's): the object keeps the
  // reference it is handed and gives it back when it goes.
  virtual BOOL bSetCode(void* pCode) {
    m_pCode = pCode;
    return TRUE;
  }
  virtual void* pclGetCode() { return m_pCode; }
  virtual int nGetFamille() { return 1; }
  virtual BOOL bOperationHote30(CAny* pclValeur, CXError* pclErreur);
  virtual BOOL bGetElementIndice(CAny* pclValeur, CXError* pclErreur);
  virtual void vReserve32() {}
  virtual int nReserveObjet33() { return 0; }
  // The element's interface of that kind (image fields answer kind 1, charts kind 2), one
  // reference for the caller; null for every other object.
  virtual void* pGetInterfaceSpecifique(int /*nGenre*/) { return nullptr; }
  // The host agenda object of agenda fields; 0 for every other object.
  virtual uintptr_t nOperationAgenda() { return 0; }
  virtual int nReserveObjet37() { return 0; }
  virtual int nReserveObjet38() { return 0; }
  virtual void vReserve39() {}
  virtual int nReserveObjet40() { return 0; }
  virtual BOOL bReserve41() { return TRUE; }
  // The object learns that it has code for the process.
  virtual void SignaleTraitement(uint32_t /*nTraitement*/) {}
  virtual int nGetCodeType() { return 31; }
  virtual BOOL bReserve44() { return TRUE; }
  // The text a copied field keeps of the field it was copied from; null otherwise.
  virtual const WCHAR* pszGetTexteAssocie() { return nullptr; }
  virtual void CopieNom(CXYString<WCHAR>& clSortie);
  virtual IObjetAPCodeETA* pclGetInterfaceBis() { return pclGetInterface(); }
  // Null for modes 0 and 4; otherwise the object when its name equals the text ignoring case
  // and accents.
  virtual CObjetAPCodeETA* pclSiNomEgal(const WCHAR* pszNom, int nMode);
  // The facade with one reference for the caller.
  virtual IObjetAPCodeETA* pclGetInterface();
  virtual CObjetAPCodeETA* pclChercheElementHote(const WCHAR* pszNom) { return pclChercheElement(pszNom, 1); }
  // The facade of the element of that name, one reference for the caller; null when none.
  virtual IObjetAPCodeETA* pclGetInterfaceElement(const WCHAR* pszNom);
  virtual CObjetAPCodeETA* pclChercheElementHoteBis(const WCHAR* pszNom) { return pclChercheElement(pszNom, 1); }
  virtual BOOL bSetPropriete(uint32_t nPropriete, CAny* pclValeur, CXError* pclErreur);
  virtual BOOL bGetPropriete(uint32_t nPropriete, CAny* pclValeur, CXError* pclErreur);
  virtual int nGetTypeElement() { return 0; }
  // The image information of image fields; 0 for every other object.
  virtual uintptr_t nGetInfoImage() { return 0; }
  virtual IObjetAPCodeETA* pclGetInterfaceParent() { return nullptr; }
  virtual BOOL bABornes() { return FALSE; }
  virtual int nAccepteVisiteurHote(IVisiteurHote* /*pclVisiteur*/) { return 0; }

  // --- property accessors: each refuses with 210039 unless a class gives it a body ---------------
#define KL_DECLARE_ACCESSEUR(n, Nom)                                   \
  virtual BOOL bGetProp##Nom(CAny* pclValeur, CXError* pclErreur);     \
  virtual BOOL bSetProp##Nom(CAny* pclValeur, CXError* pclErreur);
  PROP_LISTE_ACCESSEURS(KL_DECLARE_ACCESSEUR)
#undef KL_DECLARE_ACCESSEUR

  virtual const WCHAR* pszGetTexteBrut() { return nullptr; }
  // The host rich-text object of the rich-text fields, one reference for the caller; null for
  // every other object.
  virtual IObjetPasserelle* pclGetObjetRTF() { return nullptr; }

  // --- 301 to 307 ----------------------------------------------------------------------------------
  virtual void GetNomComplet(CTString& clSortie) = 0;
  virtual int nDeclareCode(IVM* pclVM, const WCHAR* pszNomComplet);
  virtual int nDeclareCodeDansVM();
  // Walks the visitor over the object and what it holds (results of IVisiteurEtatExe).
  virtual int nAccepteVisiteur(IVisiteurEtatExe* pclVisiteur, int nContexte) = 0;
  // The stored code page, or the host language's when none was stored.
  virtual int nGetPageDeCode();
  virtual CObjetAPCodeETA* pclChercheElement(const WCHAR* pszNom, int nMode) = 0;
  // One reference for the caller, or null.
  virtual IAddRefRelease* pclGetObjetContexte() = 0;

  // --- not virtual ---------------------------------------------------------------------------------
  // Replaces the code context (the new one referenced, the old one released).
  void SetContexteCode(IAddRefRelease* pclContexte);
  void SetPageDeCode(int nPageDeCode) { m_nPageDeCode = nPageDeCode; }
  int nGetPageDeCodeStockee() const { return m_nPageDeCode; }
  // Whether the object's VM answers 1 or 2 to the text-mode query.
  bool bVMUnicode();
  // A text value handed to such a VM becomes an 8-bit text in place; any other VM, or none,
  // keeps the text as it is.
  void TexteVersVM(CAny* pclValeur);
  // The report component of the object's VM, or null.
  static IContexteExecutionEtat* pclGetContexteExecution(CObjetAPCodeETA* pclObjet);
  // Runs one process of the object in the VM; an object without code succeeds without effect.
  static BOOL bExecuteTraitement(CObjetAPCodeETA* pclObjet, IVM* pclVM, uint32_t nTraitement, CXError* pclErreur,
                                 uintptr_t nArgumentHote, void* pclResultat, uintptr_t nValeur);
  // The host's error of the VM's last failed code call (its id and message, with the place in
  // the code) moved into the error object; nothing when the host gives none.
  static void RecupereErreurCode(IVM* pclVM, CXError* pclErreur);
  // Reads a stored text in code page 1252 when the buffer's text format is 1, else in the
  // object's code page.
  static BOOL LitChaineCodePage(CObjetAPCodeETA* pclObjet, CZVBuffer& clBuffer, CTString& clSortie);

 protected:
  // The base refusal of every accessor.
  static BOOL bRefuse(CXError* pclErreur);

  IAddRefRelease* m_pclContexteCode = nullptr;
  int m_nPageDeCode = -1;
  void* m_pCode = nullptr;
};
