// A word-processing document the host's document module holds, as the report functions that
// print documents receive it: the language object hands the document over, and the document's
// content brings its layout up to date before it is printed.
#pragma once
#include "platform/vm/api/IAddRefRelease.h"

// The content of a document (counted).
class IContenuDocumentHote : public IAddRefRelease {
 public:
  // 2: how far the layout is behind the text (above 1: it must be laid out again).
  virtual int nGetEtatMiseEnPage() = 0;
  // 7: lays the content out again.
  virtual void MetEnPage() = 0;

 protected:
  ~IContenuDocumentHote() = default;
};

// The document (counted).
class IDocumentHote : public IAddRefRelease {
 public:
  // 4: its content, one reference for the caller, or null.
  virtual IContenuDocumentHote* pclGetContenu() = 0;

 protected:
  ~IDocumentHote() = default;
};

// The language object that holds a document.
class IObjetDocumentHote {
 public:
  // 9 and 51: the document of the object's main part and of its other part, one reference for
  // the caller, or null.
  virtual IDocumentHote* pclGetDocument() = 0;
  virtual IDocumentHote* pclGetDocumentAutre() = 0;

 protected:
  ~IObjetDocumentHote() = default;
};
