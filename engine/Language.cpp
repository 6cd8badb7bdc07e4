// SPDX-License-Identifier: GPL-3.0-or-later
#include "Language.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace tindra {

namespace {

// Set once at start; atomic so that a late reader on another thread sees a
// whole catalog or none.
std::atomic<const Catalog*> current{nullptr};

// "de_AT.UTF-8" gives "de"; without a separator the search returns npos and the whole code is
// kept.
std::string_view LanguagePart(std::string_view code)
{
    return code.substr(0, code.find_first_of("_-.@"));
}

// The code is folded to lower case but the catalog's own is not, so a catalog's Language must be
// in lower case to be found.
const Catalog* CatalogFor(std::string_view code)
{
    std::string language(LanguagePart(code));
    std::transform(language.begin(), language.end(), language.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    for (const Catalog& catalog : CompiledCatalogs()) {
        if (language == catalog.Language)
            return &catalog;
    }
    return nullptr;
}

// English needs no catalog, since the source texts serve for it.
bool Speaks(std::string_view code)
{
    return LanguagePart(code) == "en" || CatalogFor(code) != nullptr;
}

// An empty locale counts as plain, and "C.UTF-8" does too, as only the part before the dot is
// compared.
bool IsPlainLocale(std::string_view locale)
{
    const std::string_view name = LanguagePart(locale);
    return name.empty() || name == "C" || name == "POSIX";
}

} // namespace

std::string LanguageFromEnvironment()
{
    return LanguageFromEnvironment([](const char* name) { return std::getenv(name); });
}

std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& lookup)
{
    const auto variable = [&](const char* name) {
        const char* value = lookup(name);
        return std::string_view(value ? value : "");
    };
    // A variable set to an empty string counts as unset, so the next one is asked.
    std::string_view locale = variable("LC_ALL");
    if (locale.empty())
        locale = variable("LC_MESSAGES");
    if (locale.empty())
        locale = variable("LANG");
    // The plain locale is the program's own texts, whatever LANGUAGE says.
    if (IsPlainLocale(locale))
        return "en";
    std::string_view list = variable("LANGUAGE");
    // Entries stand in order of preference and the first one spoken wins: with a catalog for "de"
    // but none for "xx", "xx:de" gives "de".
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (!entry.empty() && Speaks(entry)) {
            const Catalog* catalog = CatalogFor(entry);
            return catalog ? catalog->Language : "en";
        }
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    const Catalog* catalog = CatalogFor(locale);
    return catalog ? catalog->Language : "en";
}

void SetLanguage(std::string_view code)
{
    // A code without a catalog stores null, which makes Translate return the source texts.
    current.store(CatalogFor(code), std::memory_order_release);
}

std::string_view CurrentLanguage()
{
    const Catalog* catalog = current.load(std::memory_order_acquire);
    return catalog ? catalog->Language : "en";
}

const char* Translate(const char* context, const char* source)
{
    const Catalog* catalog = current.load(std::memory_order_acquire);
    if (!catalog)
        return source;
    // Entries must be sorted by context, then source, in this same order, or the binary search
    // misses them and the source text is shown. The views make it compare characters, not
    // pointers.
    const auto key = [](const CatalogEntry& e) {
        return std::pair(std::string_view(e.Context), std::string_view(e.Source));
    };
    const std::pair<std::string_view, std::string_view> wanted{context, source};
    const auto& entries = catalog->Entries;
    const auto found =
        std::lower_bound(entries.begin(), entries.end(), wanted,
                         [&](const CatalogEntry& e, const auto& w) { return key(e) < w; });
    // lower_bound gives the first entry not below the wanted one, which may be a different text,
    // hence the comparison.
    return found != entries.end() && key(*found) == wanted ? found->Translation : source;
}

std::string FormatText(std::string_view text, std::initializer_list<std::string_view> args)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // A character below '1' wraps to a huge number here, but n is used only after the digit
        // check.
        const auto n = static_cast<std::size_t>(next - '1');
        // "%1" takes the first argument; with two arguments "%3" stays as written. Inserted text
        // is not scanned again, so a "%2" inside an argument survives.
        if (text[i] == '%' && next >= '1' && next <= '9' && n < args.size()) {
            out += args.begin()[n];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace tindra
