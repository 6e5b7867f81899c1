/*
 * Suspending only notes in the routine's promise what it waits for and from when.
 */
#include "platform/core/routine.h"

#include "platform/core/time.h"

namespace eng {

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  // A wait due at 4.0 but resumed at 4.01 makes the next 2 s wait end at 6.0.
  bool chained = p.lastResumeFrame == Time::frameCount && p.lastDeadline >= 0.0;
  double base = chained ? p.lastDeadline : Time::time;
  p.wait = Routine::Wait::Seconds;
  p.wakeTime = base + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Routine::Wait::Frame;
  p.waitFrame = Time::frameCount;
}

}  // namespace eng
