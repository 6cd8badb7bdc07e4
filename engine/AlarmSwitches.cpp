// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmSwitches.h"

#include "AlarmList.h"
#include "DataLayout.h"
#include "Language.h"
#include "PlatformFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tindra {

// Moves an alarm record between the alarm file and a file of switched-off alarms in the same
// folder, and keeps a text list of skipped occurrences there. A move appends to one file and then
// removes from the other, so BeginSwitch first writes a note with the record and its counts;
// CarryOut does the steps from that note, and FinishSwitch completes one left by a kill. There is
// one note name, so a pending note must be finished before the next begins, as SwitchRecord does.
// Skips are matched by record bytes and moment, and their file is rewritten whole.
std::string BesideAlarmFile(const std::string& alarmPath, const char* name)
{
    const std::string::size_type slash = alarmPath.find_last_of('/');
    return (slash == std::string::npos ? std::string() : alarmPath.substr(0, slash + 1)) + name;
}

namespace {

// Eight characters without a terminating zero, so sizeof is exactly what the note holds.
constexpr char NoteMagic[8] = {'T', 'i', 'n', 'd', 'r', 'a', 'S', 'w'};
// Magic, one direction byte, three 8-byte numbers and the record: 33 + RecordSize. BeginSwitch and
// ReadNote must keep to the same layout.
constexpr std::size_t NoteSize = sizeof NoteMagic + 1 + 3 * 8 + RecordSize;

// What a move is about to do, and what the two files held before it: the
// counts tell, after a kill, which of its two steps are done.
struct SwitchNote
{
    SwitchTo To = SwitchTo::Off;
    std::uint64_t Place = 0;
    std::uint64_t FromHeld = 0; // records with these bytes in the file it leaves
    std::uint64_t ToHeld = 0;   // and in the file it goes to
    RecordBytes Bytes{};
};

// Low byte first whatever the machine's byte order: 258 is written as 2, 1 and six zeros.
void PutNumber(std::string& out, std::uint64_t n)
{
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((n >> (8 * i)) & 0xFF);
}

std::uint64_t GetNumber(const std::string& in, std::size_t at)
{
    std::uint64_t n = 0;
    // Through unsigned char, since a negative char would be sign-extended and set all the higher
    // bits of n.
    for (int i = 0; i < 8; ++i)
        n |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return n;
}

// Replaces path with text through a rename, on the disk before it returns.
void WriteWhole(const std::string& path, const std::string& text)
{
    // In the same folder as path, so that the rename stays within one file system.
    std::string temp = path + ".XXXXXX";
    PlatformFile file;
    if (const int err = file.CreateUnique(temp))
        throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot create the new alarm file"), temp,
                          err);
    int err = file.WriteAt(text.data(), text.size(), 0);
    if (err == 0)
        err = file.SetPermissions(0644);
    // Synced before the rename; otherwise a power cut could leave the final name on contents that
    // never reached the disk.
    if (err == 0)
        err = file.Sync();
    // Closed even after a failure, but an earlier error is the one reported.
    if (const int closed = file.Close(); err == 0)
        err = closed;
    if (err == 0)
        err = RenameFile(temp, path);
    if (err != 0) {
        RemoveFile(temp);
        throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot write to the new alarm file"), path,
                          err);
    }
    // The rename itself is an entry in the folder, which needs its own sync to last.
    SyncFolderOf(path);
}

std::optional<std::string> ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // An empty file gives an empty string, not nullopt, so ReadNote still sees it as found.
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::uint64_t CountHeld(const std::string& path, const RecordBytes& bytes)
{
    std::uint64_t held = 0;
    ScanRecordBytes(path, ScanOpen::ReadOnly,
                    [&](const std::uint8_t* records, std::size_t count, std::size_t) {
                        // Decoded and encoded again, so that bytes EncodeRecord would write
                        // differently do not hide a match.
                        for (std::size_t i = 0; i < count; ++i)
                            if (EncodeRecord(DecodeRecord(records + i * RecordSize)) == bytes)
                                ++held;
                    });
    return held;
}

std::string FromPath(const std::string& alarmPath, SwitchTo to)
{
    return to == SwitchTo::Off ? alarmPath : BesideAlarmFile(alarmPath, OffFileName);
}

std::string ToPath(const std::string& alarmPath, SwitchTo to)
{
    return to == SwitchTo::Off ? BesideAlarmFile(alarmPath, OffFileName) : alarmPath;
}

// The two steps, each done only when the counts say it is not yet: the copy
// first, so that a kill between them doubles the record for a moment, never
// loses it, and the note then says which copy goes.
std::optional<std::size_t> CarryOut(const std::string& alarmPath, const SwitchNote& note)
{
    const std::string from = FromPath(alarmPath, note.To);
    const std::string to = ToPath(alarmPath, note.To);
    std::optional<std::size_t> index;
    // With FromHeld 1 and ToHeld 0, a kill after the append leaves 1 in each file: 1 <= 0 fails,
    // so no second copy is made, and 1 >= 1 lets the removal go on. index stays empty when the
    // append was done earlier.
    if (CountHeld(to, note.Bytes) <= note.ToHeld)
        index = AppendRecord(to, DecodeRecord(note.Bytes.data()));
    // Counts rather than mere presence, because identical records may exist: of 3 twins 2 remain
    // after the removal, and 2 >= 3 keeps a second run from taking another.
    if (CountHeld(from, note.Bytes) >= note.FromHeld)
        RemoveMatchingRecords(from,
                              {PlacedRecord{static_cast<std::size_t>(note.Place), note.Bytes}});
    const std::string notePath = BesideAlarmFile(alarmPath, SwitchNoteFileName);
    // Removed last: without the note, a kill between the steps would leave the record in both
    // files with nothing to tell it. One already gone is no error.
    if (const int err = RemoveFile(notePath); err != 0 && err != ENOENT)
        throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot write to the new alarm file"),
                          notePath, err);
    // Keeps a removed note from coming back after a power cut, to be judged against files changed
    // since.
    SyncFolderOf(notePath);
    return index;
}

} // namespace

namespace {

// The note a switch left, where there is one of ours; a note of another size
// is none (it takes its name whole, through a rename) and goes.
std::optional<SwitchNote> ReadNote(const std::string& alarmPath, bool& found)
{
    const std::string notePath = BesideAlarmFile(alarmPath, SwitchNoteFileName);
    const std::optional<std::string> text = ReadWhole(notePath);
    found = text.has_value();
    if (!text)
        return std::nullopt;
    // The size check also keeps the reads at fixed offsets below within the text.
    if (text->size() != NoteSize ||
        text->compare(0, sizeof NoteMagic, NoteMagic, sizeof NoteMagic) != 0) {
        RemoveFile(notePath);
        return std::nullopt;
    }
    SwitchNote note;
    std::size_t at = sizeof NoteMagic;
    note.To = (*text)[at++] == 0 ? SwitchTo::Off : SwitchTo::On;
    // at is 9 here, so the numbers lie at 9, 17 and 25 and the record at 33.
    note.Place = GetNumber(*text, at);
    note.FromHeld = GetNumber(*text, at + 8);
    note.ToHeld = GetNumber(*text, at + 16);
    std::memcpy(note.Bytes.data(), text->data() + at + 24, RecordSize);
    return note;
}

} // namespace

// True when a note file was there, even one ReadNote threw away. If a step in CarryOut throws, the
// note stays and the next call tries again.
bool FinishSwitch(const std::string& alarmPath)
{
    bool found = false;
    if (const std::optional<SwitchNote> note = ReadNote(alarmPath, found))
        CarryOut(alarmPath, *note);
    return found;
}

bool BeginSwitch(const std::string& alarmPath, const PlacedRecord& record, SwitchTo to)
{
    SwitchNote note;
    note.To = to;
    note.Place = record.Place;
    note.Bytes = record.Bytes;
    // Both counts are taken before anything moves; CarryOut can tell finished steps only against
    // them. A record no longer in the file it should leave gives false, with no note written.
    note.FromHeld = CountHeld(FromPath(alarmPath, to), record.Bytes);
    if (note.FromHeld == 0)
        return false;
    note.ToHeld = CountHeld(ToPath(alarmPath, to), record.Bytes);

    std::string text(NoteMagic, sizeof NoteMagic);
    text += static_cast<char>(to == SwitchTo::Off ? 0 : 1);
    PutNumber(text, note.Place);
    PutNumber(text, note.FromHeld);
    PutNumber(text, note.ToHeld);
    text.append(reinterpret_cast<const char*>(note.Bytes.data()), RecordSize);
    // On the disk before either alarm file is touched.
    WriteWhole(BesideAlarmFile(alarmPath, SwitchNoteFileName), text);
    return true;
}

std::optional<std::size_t> SwitchRecord(const std::string& alarmPath, const PlacedRecord& record,
                                        SwitchTo to)
{
    // BeginSwitch would replace a pending note, and with it the only trace of a half-done move.
    FinishSwitch(alarmPath);
    if (!BeginSwitch(alarmPath, record, to))
        return std::nullopt;
    bool found = false;
    // Read back from the file, so an ordinary switch takes the same path as one resumed after a
    // kill.
    const std::optional<SwitchNote> note = ReadNote(alarmPath, found);
    return note ? CarryOut(alarmPath, *note) : std::nullopt;
}

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

// The moment in milliseconds, a space, then two lowercase hex digits per byte: 0x3f becomes "3f".
std::string SkipLine(const SkippedOccurrence& s)
{
    std::string line = std::to_string(ToMs(s.When)) + ' ';
    for (const std::uint8_t b : s.Bytes) {
        line += HexDigits[b >> 4];
        line += HexDigits[b & 0xF];
    }
    return line + '\n';
}

std::optional<SkippedOccurrence> ParseSkipLine(const std::string& line)
{
    // The length must match exactly, which keeps the digit reads below inside the line.
    const std::string::size_type space = line.find(' ');
    if (space == std::string::npos || line.size() - space - 1 != 2 * RecordSize)
        return std::nullopt;
    SkippedOccurrence s;
    try {
        std::size_t used = 0;
        const long long ms = std::stoll(line.substr(0, space), &used);
        // stoll stops at the first character that is no digit, so "12x" would pass as 12 without
        // this. Text with no number, or one too large, throws and is caught.
        if (used != space)
            return std::nullopt;
        s.When = FromMs(ms);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < RecordSize; ++i) {
        const char* hi = std::strchr(HexDigits, line[space + 1 + 2 * i]);
        const char* lo = std::strchr(HexDigits, line[space + 2 + 2 * i]);
        // strchr also finds the string's terminating zero, so a zero byte in the line gives a
        // pointer to it; the tests of *hi and *lo turn that away.
        if (!hi || !lo || !*hi || !*lo)
            return std::nullopt;
        s.Bytes[i] = static_cast<std::uint8_t>((hi - HexDigits) << 4 | (lo - HexDigits));
    }
    return s;
}

void WriteSkips(const std::string& alarmPath, const std::vector<SkippedOccurrence>& skips)
{
    const std::string path = BesideAlarmFile(alarmPath, SkipFileName);
    // An empty list is kept as no file at all, which ReadSkips reads as no skips.
    if (skips.empty()) {
        if (const int err = RemoveFile(path); err != 0 && err != ENOENT)
            throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot write to the new alarm file"),
                              path, err);
        return;
    }
    std::string text;
    for (const SkippedOccurrence& s : skips)
        text += SkipLine(s);
    WriteWhole(path, text);
}

} // namespace

std::vector<SkippedOccurrence> ReadSkips(const std::string& alarmPath)
{
    std::vector<SkippedOccurrence> skips;
    std::ifstream in(BesideAlarmFile(alarmPath, SkipFileName), std::ios::binary);
    std::string line;
    // A line that does not parse is passed over, and is gone from the file at the next WriteSkips.
    while (std::getline(in, line))
        if (const std::optional<SkippedOccurrence> s = ParseSkipLine(line))
            skips.push_back(*s);
    return skips;
}

bool IsSkipped(const std::vector<SkippedOccurrence>& skips, const RecordBytes& bytes,
               TDateTime when)
{
    // Matched by bytes, so an alarm edited since its skip no longer has it, while identical
    // records share one.
    return std::any_of(skips.begin(), skips.end(), [&](const SkippedOccurrence& s) {
        return s.Bytes == bytes && ToMs(s.When) == ToMs(when);
    });
}

SkipAwareNext NextNotSkipped(const TAlarms& record, TDateTime now,
                             const std::vector<SkippedOccurrence>& skips)
{
    SkipAwareNext next;
    next.When = NextOccurrence(record, now);
    if (!next.When || skips.empty() || !record.Recurring)
        return next;
    if (IsSkipped(skips, EncodeRecord(record), *next.When)) {
        next.Skipped = next.When;
        // Looks on from the skipped moment, so a weekly alarm skipped this Monday gives next
        // Monday. One occurrence at most is passed over; the one found here is not checked against
        // skips.
        next.When = NextOccurrence(record, *next.When);
    }
    return next;
}

std::optional<TDateTime> SkipNextOccurrence(const std::string& alarmPath, const TAlarms& record,
                                            TDateTime now)
{
    if (!record.Recurring)
        return std::nullopt;
    // Taken from the plain schedule, without regard to skips, so asking twice before that moment
    // names the same occurrence rather than the one after.
    const std::optional<TDateTime> next = NextOccurrence(record, now);
    if (!next)
        return std::nullopt;
    std::vector<SkippedOccurrence> skips = ReadSkips(alarmPath);
    // A skip whose moment is over can change nothing any more.
    std::erase_if(skips, [&](const SkippedOccurrence& s) { return !(now < s.When); });
    const SkippedOccurrence skip{EncodeRecord(record), *next};
    if (std::find(skips.begin(), skips.end(), skip) == skips.end())
        skips.push_back(skip);
    // Written even when the skip was already listed, which also clears the expired ones from the
    // file.
    WriteSkips(alarmPath, skips);
    return next;
}

bool UnskipRecord(const std::string& alarmPath, const TAlarms& record)
{
    std::vector<SkippedOccurrence> skips = ReadSkips(alarmPath);
    const RecordBytes bytes = EncodeRecord(record);
    // Drops all skips of these bytes, whatever their moment; the file is left alone when there
    // were none.
    const std::size_t dropped =
        std::erase_if(skips, [&](const SkippedOccurrence& s) { return s.Bytes == bytes; });
    if (dropped > 0)
        WriteSkips(alarmPath, skips);
    return dropped > 0;
}

} // namespace tindra
