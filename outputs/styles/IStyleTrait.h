// A line style as other objects see it: a colour, a width with its unit and a style word.
#pragma once
#include "platform/vm/api/IPseudoElementCSS.h"
#include "outputs/styles/STValeurStyle.h"

class IStyleTrait {
 public:
  virtual ULONG AddRef() = 0;
  virtual void vRelease() = 0;
  virtual void vLibereParam() = 0;  // the same as vRelease
  virtual BOOL bEstDefini() const = 0;
  virtual const STValeurStyle* pGetCouleur() const = 0;
  virtual const CValeurUniteCSS* pGetEpaisseur() const = 0;
  virtual int nGetStyle() const = 0;
  // 1 when the line draws nothing: no style, no colour and no width unit.
  virtual BOOL bEstSansTrait() const = 0;
  // The width in whole units when the line has a style and a plain colour; else 0.
  virtual int nGetEpaisseurEffective() const = 0;

 protected:
  ~IStyleTrait() = default;
};
