#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folivex {

// What the window and its plugin-check child exchange, and nothing else: no process calls, so
// it is the same on both sides and can be fuzzed. The child's process runs plugins, which can
// write anything to the board and the pipe; whatever the window reads from them is checked here
// against what it asked before anything is used.

// The argument that makes the program start as the plugin-check child; the handle values follow
// it in the order of ChildHandle.
inline constexpr wchar_t kChildSwitch[] = L"/folivex-plugin-check-child";
enum ChildHandle { kBoardHandle, kReportHandle, kDoneHandle, kGoHandle, kParentHandle, kChildHandleCount };

enum class CheckMode : std::uint32_t { Check, Fields };

// The steps of the child. Loading, Asking and Releasing run a plugin's code; the board holds the
// step the child is in. OpenFailed, Done, Field and More also go through the pipe, with their
// texts. Starting is no wire value: the child has published no step yet.
enum class Event : std::uint8_t { Loading, Accepted, Rejected, Releasing, Released, OpenFailed, Done, Asking, Field, More, Starting };

// The memory both processes map. The child publishes each step there, so a step costs no call
// into the system (under Wine each pipe write is a round trip through its server). The window
// writes the request's handle before it sets the event that hands the request over.
struct CheckBoard {
    std::int32_t step;     // EncodeStep of the child's step, or kNoStep; read and written atomically
    std::int32_t waiting;  // set by the child once started and waiting for its request
    std::uint64_t request;  // the request's mapping, as a handle of the child
};
inline constexpr std::int32_t kNoStep = -1;

// Per plugin, after the request's bytes: what the child found, and how far it got with it (so
// the step it was in can be told when the board cannot be trusted).
inline constexpr std::uint8_t kAcceptedBit = 1, kReleasedBit = 2, kLoadingBit = 4, kLoadedBit = 8, kReleasingBit = 16,
                              kAskingBit = 32;
// The bits a step sets.
std::uint8_t FoundBits(Event kind);

// At most this many fields, and this many characters of names and units together, are taken
// from one plugin; a name or unit string is read from a buffer of kFieldTextLength bytes.
inline constexpr int kMaxPluginFields = 1000;
inline constexpr std::size_t kMaxFieldCharacters = 100000;
inline constexpr int kFieldTextLength = 256;
// The longest error text the child sends (a message naming a path of the longest kind).
inline constexpr std::size_t kMaxErrorCharacters = 40000;

// The step the child is in: a plugin's load, asking or release (active), or its own work.
struct Step {
    Event kind = Event::Starting;
    std::size_t index = 0;  // the plugin's position in the request
    bool Active() const { return kind == Event::Loading || kind == Event::Asking || kind == Event::Releasing; }
};

std::int32_t EncodeStep(Event kind, std::uint32_t index);
// The plugin step the child was in by what it found for each plugin: a release begun and not
// ended, else a load, else a question; Starting when it was in none.
Step StepFromFound(const std::vector<std::uint8_t>& found);
// A board value as a step of a request of `count` plugins; nothing when it is none (a kind the
// board never holds, or an index outside the request).
std::optional<Step> DecodeStep(std::int32_t value, std::size_t count);

// The request: little-endian counts and UTF-16 texts, its own length first.
struct CheckRequest {
    CheckMode mode = CheckMode::Check;
    std::wstring iniFileName;
    std::vector<std::wstring> paths;
};
std::string EncodeRequest(const CheckRequest& request);
// Nothing when the bytes hold no whole request, or more than it.
std::optional<CheckRequest> DecodeRequest(std::string_view bytes);

// One report through the pipe. OpenFailed: text the error, number the system's code. Field:
// number the type, text the name, more the units. Done and More carry nothing more.
struct CheckReport {
    Event kind = Event::Done;
    std::uint32_t index = 0;
    std::uint32_t number = 0;
    std::wstring text, more;
};
std::string EncodeReport(const CheckReport& report);

// The reports of one child for a request of `count` plugins in `mode`, as their bytes arrive
// in pieces. A report that this request cannot get (an unknown kind, an index outside the
// request, a field outside field mode or of a plugin before the one last heard of, a text
// longer than the child sends, more fields or characters of one plugin than it takes) garbles
// the stream: nothing after it is used.
class ReportReader {
public:
    ReportReader(CheckMode mode, std::size_t count) : mode_(mode), count_(count) {}
    // Hands each complete report to onReport, in order; false once garbled.
    bool Take(std::string_view bytes, const std::function<void(const CheckReport&)>& onReport);
    bool Garbled() const { return garbled_; }

private:
    // False for fields of a plugin this request cannot have them from now.
    bool FieldsOf(std::size_t index);

    CheckMode mode_;
    std::size_t count_;
    std::string pending_;
    std::optional<std::size_t> fieldsOf_;       // the plugin whose fields are being read
    std::size_t fields_ = 0, characters_ = 0;  // of that plugin
    bool garbled_ = false;
};

}  // namespace folivex
