/*
 * Turns focus changes into a stored stamp and an elapsed time, which comes out negative when the
 * stamp lies later than the local clock.
 */
#include "game/core/format/DataAndTime.h"

#include "engine/culture/LocalTime.h"
#include "game/core/format/DateStamp.h"

namespace kestrune {

void DataAndTime::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) {
    WriteDateStamp();
    return;
  }
  _dateTime = ReadDateStamp();
  if (!_dateTime) return;
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(engine::LocalNow() - *_dateTime).count();
  if (OnAFKTimeGet.HandlerCount() > 0) OnAFKTimeGet.Raise(static_cast<float>(seconds));
}

}  // namespace kestrune
