/*
 * Turns requests, reports and steps into bytes or numbers and back, and refuses whatever does not
 * fit. A request is one block, decoded whole or not at all. Reports come as a stream, so
 * ReportReader keeps an unfinished tail in pending_ and parses it again from its start when more
 * bytes arrive. A step travels as a single integer, or is rebuilt from the bits found for each
 * plugin. Encoder and decoder must agree on the order of the parts, so a change to one needs the
 * same change in the other.
 */
#include "wdx_host/check_protocol.h"

#include <cstring>

namespace folivex {
namespace {

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// UTF-16 units, whatever the size of wchar_t where this is built.
void PutText(std::string& out, const std::wstring& text) {
    // The length counts units, not bytes: "ab" becomes 2, 0, 0, 0 and then four bytes of text.
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    for (const wchar_t c : text) {
        const auto unit = static_cast<std::uint16_t>(c);
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
}

// Reads from the front of a byte range; each read fails, reading nothing, where the bytes end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool U32(std::uint32_t& v) {
        if (bytes_.size() - at_ < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{static_cast<unsigned char>(bytes_[at_ + i])} << (8 * i);
        at_ += 4;
        return true;
    }
    bool Byte(std::uint8_t& b) {
        if (at_ >= bytes_.size()) return false;
        b = static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }
    // A text of at most `limit` units; `tooLong` says when the length given is beyond it (then
    // waiting for more bytes would not help).
    bool Text(std::wstring& text, std::size_t limit, bool& tooLong) {
        std::uint32_t n = 0;
        const std::size_t start = at_;
        if (!U32(n)) return false;
        if (n > limit) {
            tooLong = true;
            return false;
        }
        // Halving the bytes left, instead of doubling n, cannot overflow. With five bytes left,
        // two units still fit and three do not. A text that is cut short is unread again together
        // with its length.
        if ((bytes_.size() - at_) / 2 < n) {
            at_ = start;
            return false;
        }
        text.resize(n);
        for (std::uint32_t i = 0; i < n; ++i, at_ += 2)
            text[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes_[at_]) |
                                           (static_cast<unsigned char>(bytes_[at_ + 1]) << 8));
        return true;
    }
    std::size_t Position() const { return at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace

// The low four bits hold the kind and the rest the index: Asking (7) for plugin 2 gives 2 * 16 + 7
// = 39. Loading for plugin 0 gives 0, so zero is a real step and kNoStep has to be another value.
std::int32_t EncodeStep(Event kind, std::uint32_t index) {
    return static_cast<std::int32_t>((index << 4) | static_cast<std::uint32_t>(kind));
}

std::uint8_t FoundBits(Event kind) {
    switch (kind) {
        case Event::Loading: return kLoadingBit;
        // Both outcomes of a load set kLoadedBit, which ends the loading step; a rejected plugin
        // is told only by the missing kAcceptedBit.
        case Event::Accepted: return kAcceptedBit | kLoadedBit;
        case Event::Rejected:
        case Event::OpenFailed: return kLoadedBit;
        case Event::Releasing: return kReleasingBit;
        case Event::Released: return kReleasedBit;
        case Event::Asking: return kAskingBit;
        default: return 0;
    }
}

Step StepFromFound(const std::vector<std::uint8_t>& found) {
    const auto begun = [&](std::uint8_t start, std::uint8_t end) -> std::optional<std::size_t> {
        // Searches from the last plugin back, so the latest unfinished step wins. With found =
        // {13, 4}, plugin 0 is loaded and accepted and plugin 1 has only begun loading: the result
        // is Loading at 1. Asking has no end bit of its own; the start of the release ends it.
        for (std::size_t at = found.size(); at-- > 0;)
            if ((found[at] & start) && !(found[at] & end)) return at;
        return std::nullopt;
    };
    if (const auto at = begun(kReleasingBit, kReleasedBit)) return {Event::Releasing, *at};
    if (const auto at = begun(kLoadingBit, kLoadedBit)) return {Event::Loading, *at};
    if (const auto at = begun(kAskingBit, kReleasingBit)) return {Event::Asking, *at};
    return {};
}

std::optional<Step> DecodeStep(std::int32_t value, std::size_t count) {
    if (value == kNoStep) return Step{};
    // Must come before the shift: a negative value would otherwise turn into a large index.
    if (value < 0) return std::nullopt;
    const auto kind = static_cast<Event>(value & 15);
    const std::size_t index = static_cast<std::uint32_t>(value) >> 4;
    // Field and More never stand on the board.
    if ((value & 15) > static_cast<int>(Event::Asking) || index >= count) return std::nullopt;
    return Step{kind, index};
}

std::string EncodeRequest(const CheckRequest& request) {
    std::string bytes(4, '\0');  // its length, set below
    PutU32(bytes, static_cast<std::uint32_t>(request.mode));
    PutText(bytes, request.iniFileName);
    PutU32(bytes, static_cast<std::uint32_t>(request.paths.size()));
    for (const std::wstring& path : request.paths) PutText(bytes, path);
    std::string length;
    // The length counts its own four bytes, as DecodeRequest compares it with the size of the
    // whole block. An empty ini name and no paths give 16.
    PutU32(length, static_cast<std::uint32_t>(bytes.size()));
    bytes.replace(0, 4, length);
    return bytes;
}

std::optional<CheckRequest> DecodeRequest(std::string_view bytes) {
    Reader reader(bytes);
    CheckRequest request;
    std::uint32_t size = 0, mode = 0, count = 0;
    bool tooLong = false;
    constexpr std::size_t kLongestPath = 32767;
    if (!reader.U32(size) || size != bytes.size() || !reader.U32(mode) || mode > static_cast<std::uint32_t>(CheckMode::Fields) ||
        !reader.Text(request.iniFileName, kLongestPath, tooLong) || !reader.U32(count))
        return std::nullopt;
    request.mode = static_cast<CheckMode>(mode);
    // Each path takes at least its four bytes of length.
    if (count > (bytes.size() - reader.Position()) / 4) return std::nullopt;
    // The count is bounded by the bytes left at this point, so a wild one such as 0xFFFFFFFF has
    // already failed and never sizes this vector.
    request.paths.resize(count);
    for (std::wstring& path : request.paths)
        if (!reader.Text(path, kLongestPath, tooLong)) return std::nullopt;
    // Bytes left over mean the inner lengths disagree with the total, so the whole request is
    // refused.
    if (reader.Position() != bytes.size()) return std::nullopt;
    return request;
}

std::string EncodeReport(const CheckReport& report) {
    std::string bytes(1, static_cast<char>(report.kind));
    PutU32(bytes, report.index);
    if (report.kind == Event::OpenFailed) {
        PutText(bytes, report.text);
        PutU32(bytes, report.number);
    } else if (report.kind == Event::Field) {
        PutU32(bytes, report.number);
        PutText(bytes, report.text);
        PutText(bytes, report.more);
    }
    return bytes;
}

bool ReportReader::FieldsOf(std::size_t index) {
    // The child asks the plugins in order: one it left is never heard of again.
    if (index >= count_ || (fieldsOf_ && index < *fieldsOf_)) return false;
    // An empty fieldsOf_ differs from every index, so the first plugin starts from zero too.
    // Calling this again for the same plugin keeps the totals, which matters because an incomplete
    // report is parsed anew on each Take.
    if (fieldsOf_ != index) {
        fieldsOf_ = index;
        fields_ = characters_ = 0;
    }
    return true;
}

bool ReportReader::Take(std::string_view bytes, const std::function<void(const CheckReport&)>& onReport) {
    if (garbled_) return false;
    pending_.append(bytes);
    // The reader only views pending_, so the buffer must stay unchanged until the loop ends:
    // onReport must not call Take on this same object.
    Reader reader(pending_);
    std::size_t consumed = 0;
    const bool fieldMode = mode_ == CheckMode::Fields;
    for (;;) {
        std::uint8_t kind = 0;
        CheckReport report;
        bool tooLong = false;
        if (!reader.Byte(kind) || !reader.U32(report.index)) break;
        report.kind = static_cast<Event>(kind);
        switch (report.kind) {
            case Event::OpenFailed:
                garbled_ = report.index >= count_;
                if (garbled_ || !reader.Text(report.text, kMaxErrorCharacters, tooLong) || !reader.U32(report.number)) break;
                consumed = reader.Position();
                break;
            case Event::Field:
                // The limit is tested before the field is counted: the 1000th field of a plugin is
                // taken and the next one garbles the stream.
                garbled_ = !fieldMode || !FieldsOf(report.index) || fields_ >= static_cast<std::size_t>(kMaxPluginFields);
                if (garbled_ || !reader.U32(report.number) || !reader.Text(report.text, kFieldTextLength, tooLong) ||
                    !reader.Text(report.more, kFieldTextLength, tooLong))
                    break;
                // Reached only once both texts are complete, so a field that arrives in pieces is
                // counted once.
                characters_ += report.text.size() + report.more.size();
                garbled_ = characters_ > kMaxFieldCharacters;
                ++fields_;
                consumed = reader.Position();
                break;
            case Event::More:
                garbled_ = !fieldMode || !FieldsOf(report.index);
                consumed = reader.Position();
                break;
            case Event::Done:
                garbled_ = report.index != 0;
                consumed = reader.Position();
                break;
            default: garbled_ = true; break;
        }
        garbled_ = garbled_ || tooLong;
        if (garbled_) {
            // Reports handed over earlier in this call stay handed over; the caller learns of the
            // garbling only from the result.
            pending_.clear();
            return false;
        }
        // A complete report has just set consumed to the reader's position. After a short read the
        // position is already past the kind and index while consumed still marks the end of the
        // last whole report.
        if (consumed != reader.Position()) break;  // incomplete: the rest comes later
        onReport(report);
    }
    pending_.erase(0, consumed);
    return true;
}

}  // namespace folivex
