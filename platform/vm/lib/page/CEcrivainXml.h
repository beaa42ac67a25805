// The XML format of the page object: a document of pages, each page the list of its elements in
// the order they were added. Positions and sizes are page units (100 per inch, from the page's
// corner), colours "#rrggbb".
//
//   <document unitesParPouce="100" fond="#ffffff">
//     <page numero="1">
//       <texte x= y= largeur= hauteur= [police= taille= graisse= italique= souligne= couleur= fond=
//              cadrage=] [valeurAffichee= valeurBrute=] [format="rtf"]>the text</texte>
//       <lien ... adresse= [cible=] [titre=]>the text</lien>
//       <image x= y= largeur= hauteur= [fichier=]/>
//       <ligne x1= y1= x2= y2= epaisseur= couleur= trait=/>
//       <rectangle x= y= largeur= hauteur= [bordure= couleurBordure=] [fond=] [rayonX= rayonY=]/>
//       <ellipse .../>
//       <style>CSS text</style>
//     </page>
//   </document>
//
// A field's formatted or HTML content reaches the page as RTF text (format="rtf").
#pragma once
#include <string>

#include "platform/vm/lib/page/IEcrivainPage.h"

namespace klvm {

class CEcrivainXml final : public IEcrivainPage {
 public:
  bool bDebut(CFichierPage& clFichier, const STOptionsPageHTML& stOptions) override;
  void vPage(CFichierPage& clFichier, const CTabElementsPage& tabElements, int nPage) override;
  void vFin(CFichierPage& clFichier) override;

  // The markup of one element appended (nothing for an element that shows nothing).
  static void AjouteElement(std::string& sSortie, const STElementPage& st);
};

}  // namespace klvm
