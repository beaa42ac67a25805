// A language object of the host whose generic part answers an image source (or none), and that
// source: it hands over the bytes it is given, or nothing while it has none. Each counts its
// references and lives on the test's stack.
#pragma once
#include <cstdint>
#include <string>

#include "platform/vm/api/IInterfaceObjetBase.h"
#include "platform/vm/api/IObjetBase.h"
#include "platform/vm/api/ISourceImage.h"

namespace kltest {

class CSourceImageEssai final : public ISourceImage {
 public:
  uint32_t AddRef() override { return ++nReferences; }
  uint32_t Release() override { return --nReferences; }
  BOOL bGetOctets(IRecepteurOctets& clRecepteur) override {
    ++nLectures;
    return !sOctets.empty() && clRecepteur.bRecoit(sOctets.data(), static_cast<uint32_t>(sOctets.size()));
  }
  std::string sOctets;
  uint32_t nReferences = 1;
  int nLectures = 0;
};

class CObjetBaseImageEssai final : public IObjetBase {
 public:
  uint32_t AddRef() override { return ++nReferences; }
  uint32_t Release() override { return --nReferences; }
  IObjetBase* pclGetObjetBase() override { return nullptr; }
  int nGetGenreObjetBase() override { return 5; }
  int nGetValeurFixe() override { return 29; }
  ISourceImage* pclGetSourceImage() override {
    if (pclSource != nullptr) pclSource->AddRef();
    return pclSource;
  }
  ISourceImage* pclSource = nullptr;
  uint32_t nReferences = 1;
};

class CObjetHoteImageEssai final : public IInterfaceObjetBase {
 public:
  uint32_t AddRef() override { return ++nReferences; }
  uint32_t Release() override { return --nReferences; }
  IObjetBase* pclGetObjetBase() override {
    clBase.AddRef();
    return &clBase;
  }
  CObjetBaseImageEssai clBase;
  uint32_t nReferences = 1;
};

}  // namespace kltest
