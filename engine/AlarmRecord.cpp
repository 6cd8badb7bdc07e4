// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmRecord.h"

#include "AnsiCodePage.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tindra {

using namespace layout;

namespace {

// Turns alarm records into their fixed byte layout and back, and fits text into its fields. The
// short-string helpers store a length byte followed by the text, so a capacity may not exceed 255.
// DecodeRecord builds on DecodeKey, so both read the flags and the time alike. Inside TAlarms text
// is held as code-page bytes: MakeRecord converts inwards, MessageText and SoundText outwards.
// MakeRecord cuts long text silently, while FitInField reports beforehand what would be lost.
void PutShortString(RecordBytes& out, std::size_t off, const std::string& s, std::size_t cap)
{
    const std::size_t n = std::min(s.size(), cap);
    out[off] = static_cast<std::uint8_t>(n);
    std::memcpy(out.data() + off + 1, s.data(), n);
}

std::string GetShortString(const std::uint8_t* bytes, std::size_t off, std::size_t cap)
{
    // A length byte beyond the field's capacity can only come from a damaged
    // record; reading past the field would mix in the next one.
    const std::size_t n = std::min<std::size_t>(bytes[off], cap);
    return std::string(reinterpret_cast<const char*>(bytes + off + 1), n);
}

} // namespace

bool TAlarms::AnyDay() const
{
    return std::any_of(Days.begin(), Days.end(), [](bool d) { return d; });
}

std::string TAlarms::MessageText() const
{
    return AnsiToUtf8(Message);
}

std::string TAlarms::SoundText() const
{
    return AnsiToUtf8(Sound);
}

RecordBytes EncodeRecord(const TAlarms& r)
{
    static_assert(sizeof(double) == 8 && std::endian::native == std::endian::little,
                  "the record layout is little-endian IEEE-754");
    // Zeroed first, so padding and the bytes behind a short text are the same for equal records;
    // FindRecords compares these bytes.
    RecordBytes out{};
    out[OffRecurring] = r.Recurring ? 1 : 0;
    std::memcpy(out.data() + OffTime, &r.Time, sizeof(double));
    PutShortString(out, OffMessage, r.Message, MessageCapacity);
    PutShortString(out, OffSound, r.Sound, SoundCapacity);
    for (std::size_t i = 0; i < 7; ++i)
        out[OffDays + i] = r.Days[i] ? 1 : 0;
    return out;
}

// The caller must supply a whole record, as nothing here checks the length. The time is copied
// bytewise, so bytes need not be aligned for a double.
AlarmKey DecodeKey(const std::uint8_t* bytes)
{
    AlarmKey k;
    k.Recurring = bytes[OffRecurring] != 0;
    std::memcpy(&k.Time, bytes + OffTime, sizeof(double));
    for (std::size_t i = 0; i < 7; ++i)
        k.Days[i] = bytes[OffDays + i] != 0;
    return k;
}

TAlarms DecodeRecord(const std::uint8_t* bytes)
{
    const AlarmKey k = DecodeKey(bytes);
    TAlarms r;
    r.Recurring = k.Recurring;
    r.Time = k.Time;
    r.Days = k.Days;
    r.Message = GetShortString(bytes, OffMessage, MessageCapacity);
    r.Sound = GetShortString(bytes, OffSound, SoundCapacity);
    return r;
}

// The cuts count code-page bytes, not UTF-8 bytes, since they come after the conversion.
TAlarms MakeRecord(bool recurring, TDateTime time, const DayMask& days,
                   std::string_view messageUtf8, std::string_view soundUtf8)
{
    TAlarms r;
    r.Recurring = recurring;
    r.Time = time;
    r.Days = days;
    r.Message = Utf8ToAnsi(messageUtf8, SoundCapacity).substr(0, MessageCapacity);
    r.Sound = Utf8ToAnsi(soundUtf8, SoundCapacity).substr(0, SoundCapacity);
    return r;
}

namespace {

// U+FFFD: what Qt reads for bytes or halves that are no character, so a broken
// text is named alike wherever it comes from.
constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

} // namespace

FieldFit FitInField(std::string_view utf8, std::size_t capacity)
{
    FieldFit fit;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<Utf8Sequence> sequence = Utf8SequenceAt(utf8, i);
        // A broken sequence advances by a single byte, so the loop still ends and picks up again
        // at the next readable character.
        const std::size_t length = sequence ? sequence->Length : 1;
        const std::string character =
            sequence ? std::string(utf8.substr(i, length)) : std::string(ReplacementCharacter);
        i += length;
        if (!FitsAnsi(character) &&
            std::find(fit.Lacking.begin(), fit.Lacking.end(), character) == fit.Lacking.end())
            fit.Lacking.push_back(character);
    }
    // Checked before the length, so a text that is both unsuitable and too long is reported as
    // OutsideCodePage, with Length left at 0.
    if (!fit.Lacking.empty()) {
        fit.Result = FieldFit::Verdict::OutsideCodePage;
        return fit;
    }
    // Converted without a limit, to learn the full length. For a capacity of 105, a text of 105
    // bytes fits and one of 110 is TooLong with Length 110.
    const std::size_t length = Utf8ToAnsi(utf8).size();
    if (length > capacity) {
        fit.Result = FieldFit::Verdict::TooLong;
        fit.Length = length;
    }
    return fit;
}

} // namespace tindra
