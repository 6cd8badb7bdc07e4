// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListWords.h"

#include "Language.h"

#include <array>

namespace tindra {

namespace {

// Turns a record's kind, weekdays and status into translated words padded for the columns of the
// plain list. The tables here hold the English texts, which go through Translate when a word is
// asked for. ListColumns calls the word functions once for each possible value, at the first Get,
// and from then on hands out references into its own tables. The language therefore has to be set
// before that first call; a later change does not reach the columns.
constexpr const char* Context = "tindra-alarms";

// Sunday first, as the record keeps its days. Each translation takes three
// characters at most, so that all seven and their commas fit the day column.
constexpr std::array<const char*, 7> DayWords = {
    TINDRA_TEXT("tindra-alarms", "sun"), TINDRA_TEXT("tindra-alarms", "mon"),
    TINDRA_TEXT("tindra-alarms", "tue"), TINDRA_TEXT("tindra-alarms", "wed"),
    TINDRA_TEXT("tindra-alarms", "thu"), TINDRA_TEXT("tindra-alarms", "fri"),
    TINDRA_TEXT("tindra-alarms", "sat")};

struct StatusText
{
    std::string_view key;
    const char* word;
};
// The constructor of ListColumns walks this table by the size of statuses_, so the two must keep
// the same length. The first entry is also the column shown for an unknown status.
constexpr StatusText StatusWords[] = {
    {"pending", TINDRA_TEXT("tindra-alarms", "pending")},
    {"past", TINDRA_TEXT("tindra-alarms", "past")},
    {"never", TINDRA_TEXT("tindra-alarms", "never")},
    {"damaged", TINDRA_TEXT("tindra-alarms", "damaged")},
    {"off", TINDRA_TEXT("tindra-alarms", "off")},
};

} // namespace

std::string KindWord(bool recurring)
{
    return recurring ? TINDRA_TRANSLATE("tindra-alarms", "recurring")
                     : TINDRA_TRANSLATE("tindra-alarms", "one-time");
}

std::string DaysWords(const DayMask& days)
{
    std::string s;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (days[i])
            s += std::string(s.empty() ? "" : ",") + Translate(Context, DayWords[i]);
    }
    return s.empty() ? "-" : s;
}

std::string StatusWord(std::string_view status)
{
    for (const StatusText& s : StatusWords) {
        if (s.key == status)
            return Translate(Context, s.word);
    }
    // An unknown key is shown as it is, unlike in ListColumns::Status, which falls back to the
    // first entry.
    return std::string(status);
}

// The columns' widths under the heading.
constexpr std::size_t KindWidth = 9;
// Seven words of three characters and six commas: 21 + 6 = 27.
constexpr std::size_t DaysWidth = 27;
constexpr std::size_t StatusWidth = 7;

ListColumns::ListColumns()
{
    for (const bool recurring : {false, true})
        kinds_[recurring ? 1 : 0] = PadColumn(KindWord(recurring), KindWidth);
    // Covers all 128 sets of days, with Sunday in bit 0. For bits = 6, days 1 and 2 are set,
    // giving "mon,tue" and 20 blanks in English. DayBits must number the days the same way, as
    // Days uses it for the index.
    for (unsigned bits = 0; bits < days_.size(); ++bits) {
        DayMask days{};
        for (std::size_t d = 0; d < days.size(); ++d)
            days[d] = (bits >> d) & 1u;
        days_[bits] = PadColumn(DaysWords(days), DaysWidth);
    }
    for (std::size_t i = 0; i < statuses_.size(); ++i)
        statuses_[i] = {std::string(StatusWords[i].key),
                        PadColumn(StatusWord(StatusWords[i].key), StatusWidth)};
}

const ListColumns& ListColumns::Get()
{
    static const ListColumns columns;
    return columns;
}

const std::string& ListColumns::Status(std::string_view status) const
{
    for (const auto& [key, word] : statuses_)
        if (key == status)
            return word;
    return statuses_.front().second;
}

std::string PadColumn(std::string_view text, std::size_t width)
{
    std::size_t characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte letter
    // counts once.
    for (const char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    std::string padded(text);
    // Longer text is left uncut, and the test keeps the unsigned subtraction from wrapping round.
    if (characters < width)
        padded.append(width - characters, ' ');
    return padded;
}

} // namespace tindra
