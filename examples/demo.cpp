// The demo host program: loads the library through the stand-in host, as the real host does,
// prints the three-page demo document to PDF through the print functions only, then the
// two-page demo letter (a word-processing document of the host) through the report function
// that prints documents, and says where the files are.
//
//   example_demo [folder]     (default: build/demo)
#include <cstdio>
#include <filesystem>

#include "examples/DocumentDemo.h"
#include "examples/LettreDemo.h"

int main(int argc, char** argv) {
  const std::filesystem::path cheDossier = std::filesystem::absolute(argc > 1 ? argv[1] : "build/demo");
  std::error_code ec;
  std::filesystem::create_directories(cheDossier, ec);
  const std::string sPdf = (cheDossier / "demo.pdf").string();
  const std::string sImage = (cheDossier / "demo-picture.png").string();
  std::filesystem::remove(sPdf, ec);
  if (!kldemo::bEcritImage(sImage)) {
    std::fprintf(stderr, "demo: cannot write %s\n", sImage.c_str());
    return 1;
  }
  bool bComplet = false;
  {
    kldemo::CSession clSession;
    if (!clSession.bPrete()) {
      std::fprintf(stderr, "demo: %s\n", clSession.sGetErreur().c_str());
      return 1;
    }
    bComplet = kldemo::bImprimeDocument(clSession, sPdf, sImage, kldemo::NB_PAGES);
  }
  if (!std::filesystem::exists(sPdf)) {
    std::fprintf(stderr, "demo: no PDF was written\n");
    return 1;
  }
  std::printf("the demo document is %s\n", sPdf.c_str());
  const std::string sLettre = (cheDossier / "letter.pdf").string();
  const std::string sLogo = (cheDossier / "letter-logo.png").string();
  std::filesystem::remove(sLettre, ec);
  bool bLettre = false;
  if (kldemo::bEcritLogo(sLogo)) {
    klvm::CDocumentVM clLettre;
    kldemo::RemplitLettre(clLettre, sLogo);
    kldemo::CSession clSession;
    std::string sErreur;
    bLettre = clSession.bPrete() && kldemo::bImprimeLettre(clSession, clLettre, sLettre, &sErreur);
    if (!bLettre) std::fprintf(stderr, "demo: the letter: %s\n", sErreur.c_str());
  }
  if (bLettre && std::filesystem::exists(sLettre)) std::printf("the demo letter is %s\n", sLettre.c_str());
  return bComplet && bLettre ? 0 : 1;
}
