/*
 * Turns a text script into a list of timed events and replays them into InputEvents as the
 * unscaled clock passes their times. Parse, called directly or through LoadFile, fills events_ and
 * rewinds next_; Poll then continues from next_ and hands over what has come due. Poll stops at
 * the first event that is not due yet, so it relies on Parse having kept the list in time order.
 */
#include "platform/core/input/scripted_input.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/time.h"

namespace eng {
namespace {
// Leaves down untouched when the word is neither, so callers must check the result.
bool ParseDown(const std::string& word, bool& down) {
  if (word == "down") return down = true, true;
  if (word == "up") return down = false, true;
  return false;
}
}  // namespace

bool ScriptedInput::Parse(std::string_view text, std::string& error) {
  events_.clear();
  next_ = 0;
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNo = 0;
  // A failed parse leaves no events behind, so half a script is not played.
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lineNo) + ": " + what;
    events_.clear();
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    auto hash = line.find('#');
    // Comments are cut before the line is parsed, so a # inside typed text ends that text too.
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream ls(line);
    Event e;
    std::string kind;
    // No number is fine on a line that is blank or held only a comment; other text there is an
    // error.
    if (!(ls >> e.time)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      return fail("expected a time in seconds");
    }
    if (!(ls >> kind)) return fail("expected an event after the time");
    if (e.time < 0) return fail("negative time");
    if (kind == "key") {
      std::string name, dir;
      ls >> name >> dir;
      // A missing name stays empty and matches no key, so it fails here as well.
      auto key = KeyFromName(name);
      if (!key) return fail("unknown key '" + name + "'");
      if (!ParseDown(dir, e.down)) return fail("expected down or up");
      e.kind = Event::Kind::Key;
      e.key = *key;
    } else if (kind == "axis") {
      e.kind = Event::Kind::Axis;
      if (!(ls >> e.name >> e.value)) return fail("expected: axis NAME VALUE");
    } else if (kind == "button") {
      std::string dir;
      e.kind = Event::Kind::Button;
      if (!(ls >> e.name >> dir) || !ParseDown(dir, e.down)) return fail("expected: button NAME down|up");
    } else if (kind == "touch") {
      std::string phase;
      e.kind = Event::Kind::Touch;
      if (!(ls >> e.fingerId >> phase >> e.position.x >> e.position.y))
        return fail("expected: touch ID began|moved|ended X Y");
      if (phase == "began") e.phase = TouchPhase::Began;
      else if (phase == "moved") e.phase = TouchPhase::Moved;
      else if (phase == "ended") e.phase = TouchPhase::Ended;
      else return fail("unknown touch phase '" + phase + "'");
    } else if (kind == "mouse" || kind == "click") {
      e.kind = kind == "mouse" ? Event::Kind::Mouse : Event::Kind::Click;
      if (!(ls >> e.position.x >> e.position.y)) return fail("expected: " + kind + " X Y");
    } else if (kind == "text") {
      // The rest of the line, as typed (one space after the word is the separator).
      e.kind = Event::Kind::Text;
      // Takes everything left in ls, so the check for extra words below finds nothing after a text
      // event.
      std::getline(ls, e.name);
      if (!e.name.empty() && e.name.front() == ' ') e.name.erase(0, 1);
      while (!e.name.empty() && (e.name.back() == '\r' || e.name.back() == ' ')) e.name.pop_back();
      if (e.name.empty()) return fail("expected: text WORDS");
    } else if (kind == "quit") {
      e.kind = Event::Kind::Quit;
    } else {
      return fail("unknown event '" + kind + "'");
    }
    std::string extra;
    if (ls >> extra) return fail("unexpected '" + extra + "'");
    // Events play in the order written, so a line out of time order is a
    // fault of the script (sorting would hide it and move its event).
    if (!events_.empty() && e.time < events_.back().time) {
      std::ostringstream what;
      what << "time " << e.time << " is earlier than the event before it (" << events_.back().time << ")";
      return fail(what.str());
    }
    events_.push_back(std::move(e));
  }
  return true;
}

bool ScriptedInput::LoadFile(const std::string& path, std::string& error) {
  std::ifstream f(path);
  if (!f) {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream ss;
  // An empty file gives an empty string, which Parse accepts as a script without events.
  ss << f.rdbuf();
  return Parse(ss.str(), error);
}

void ScriptedInput::Poll(InputEvents& ev) {
  // The release comes before this frame's events, so a new click in the same Poll arrives as up,
  // then down.
  if (releaseClick_) {
    ev.MouseButton(0, false);
    releaseClick_ = false;
  }
  // Everything due is sent in one Poll: with frames at 0.4 and 0.7, events at 0.5 and 0.6 both
  // arrive at 0.7. The 1e-9 absorbs rounding in the clock.
  while (next_ < events_.size() && events_[next_].time <= Time::unscaledTime + 1e-9) {
    const Event& e = events_[next_++];
    switch (e.kind) {
      case Event::Kind::Key: e.down ? ev.KeyDown(e.key) : ev.KeyUp(e.key); break;
      case Event::Kind::Axis: ev.Axis(e.name, e.value); break;
      case Event::Kind::Button: ev.Button(e.name, e.down); break;
      case Event::Kind::Touch:
        if (e.phase == TouchPhase::Began) ev.TouchBegan(e.fingerId, e.position);
        else if (e.phase == TouchPhase::Moved) ev.TouchMoved(e.fingerId, e.position);
        else ev.TouchEnded(e.fingerId, e.position);
        break;
      case Event::Kind::Mouse: ev.MouseMoved(e.position); break;
      case Event::Kind::Click:
        ev.MouseMoved(e.position);
        ev.MouseButton(0, true);
        releaseClick_ = true;
        break;
      case Event::Kind::Text: ev.Text(e.name); break;
      // Only raises the flag; later events that are already due still play.
      case Event::Kind::Quit: quitReached_ = true; break;
    }
  }
}

}  // namespace eng
