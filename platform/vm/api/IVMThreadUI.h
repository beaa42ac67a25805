// The host's user-interface thread: work that must run there is posted to its dispatcher.
#pragma once
#include <cstdint>

// Work handed to the user-interface thread. Reference counted (the operations answer the count
// left); the host holds a reference from PosteAppel until Execute has run.
class IKLThreadCallback {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual void Execute() = 0;

 protected:
  ~IKLThreadCallback() = default;
};

class IVMThreadUI {
 public:
  // Non-zero when the calling thread may run user-interface work itself.
  virtual int bPeutExecuter() = 0;
  // Queues the callback; the user-interface thread runs the queue in order.
  virtual void PosteAppel(IKLThreadCallback* pclAppel) = 0;
  // The dispatcher of the calling thread's window: on the user-interface thread, runs the oldest
  // queued callback, if any, and answers non-zero when one ran; elsewhere answers 0 at once.
  // A caller on that thread that waits for its own posted work pumps with it.
  virtual int bTraiteUnAppel() = 0;

 protected:
  ~IVMThreadUI() = default;
};
