// The RTF text of an RTF field or of a text field in RTF mode, with the rendering the print
// interface prepared when it measured the text, and the host's rich-text object that mirrors the
// text on hosts that have the object gateway. Also the chunked form an RTF text takes in a
// serialisation buffer: chunks of a 32-bit count (1 to 255) and its bytes, ended by a count of -1;
// an empty text is a count of 0 before the end.
#pragma once
#include <cstdint>

#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"

class CChampExe;
class CZVBuffer;
class IAddRefRelease;
class IObjetPasserelle;

class CContenuRTF {
 public:
  // Properties of the host rich-text object.
  static constexpr int PROPRIETE_TEXTE = 1;
  static constexpr int PROPRIETE_42 = 42;
  static constexpr uint32_t TAILLE_MORCEAU = 255;
  static constexpr uint32_t FIN_FLUX = 0xFFFFFFFF;

  CContenuRTF() = default;
  explicit CContenuRTF(CChampExe* pclProprietaire) : m_pclProprietaire(pclProprietaire) {}
  CContenuRTF(const CContenuRTF&) = delete;
  CContenuRTF& operator=(const CContenuRTF&) = delete;
  virtual ~CContenuRTF();

  void SetProprietaire(CChampExe* pclProprietaire) { m_pclProprietaire = pclProprietaire; }
  // The text, shared; the host object gets it too, and the prepared rendering goes.
  void SetTexte(const CXYString<char>& sTexte);
  // The text; while the host object exists, its text wins and is taken back first.
  const CXYString<char>& GetTexte();
  // The text as it is held, without asking the host object.
  const CXYString<char>& sGetTexteStocke() const { return m_sTexte; }
  bool bAObjetRTF() const { return m_pclObjetRTF != nullptr; }
  // The host rich-text object with one reference for the caller, made on first request: null on
  // a host without the gateway, outside a report component's run, or when the gateway makes none.
  IObjetPasserelle* pclGetObjetRTF();

  // The prepared rendering, lent (null when none).
  IAddRefRelease* pclGetRendu() const { return m_pclRendu; }
  // Takes over the caller's reference to a rendering (the one held is released); null drops it.
  void AdopteRendu(IAddRefRelease* pclRendu);
  void LibereRendu() { AdopteRendu(nullptr); }

  // Reads a chunked text from the start of the buffer (an empty buffer is the empty text).
  // FALSE, the text untouched, when the chunks run past the data or the end count is missing.
  static BOOL LitFlux(CZVBuffer& clBuffer, CXYString<char>& sTexte);
  // Empties the buffer and writes the text in chunks from its start.
  static void EcritFlux(CZVBuffer& clBuffer, const CXYString<char>& sTexte);

 private:
  // The report's run when the owner's report is printed by a report component; else null.
  class IImpressionEtat* __pclImpressionComposante() const;

  IAddRefRelease* m_pclRendu = nullptr;
  CXYString<char> m_sTexte;
  IObjetPasserelle* m_pclObjetRTF = nullptr;
  CChampExe* m_pclProprietaire = nullptr;
};
