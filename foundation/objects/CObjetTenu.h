// A host object held for a scope: the reference its getter handed over is given back at the end
// of the scope whatever happens. Release is the object's own give-back operation.
#pragma once

template <typename T, auto Release>
class CObjetTenu {
 public:
  explicit CObjetTenu(T* pcl = nullptr) : m_pcl(pcl) {}
  ~CObjetTenu() {
    if (m_pcl != nullptr) (m_pcl->*Release)();
  }
  CObjetTenu(const CObjetTenu&) = delete;
  CObjetTenu& operator=(const CObjetTenu&) = delete;
  T* get() const { return m_pcl; }

 private:
  T* m_pcl;
};
