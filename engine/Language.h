// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's and the companion's texts in the user's language, without Qt at
// run time. A text is marked where it is written, with its context:
//
//   TINDRA_TRANSLATE("Countdown", "Remaining")   the translation, or the English
//   TINDRA_TEXT("Countdown", "Remaining")        only marked: the English itself,
//                                                for a constant translated later
//                                                by Translate("Countdown", Constant)
//
// lupdate finds both (they stand for QT_TRANSLATE_NOOP, see i18n/Engine.cmake);
// the translations in i18n/tindra-alarms_*.ts are compiled into a table at build
// time. English is the marked text itself, byte for byte.
//
// The language is set once at start, before any other thread runs: the
// companion from the environment, the program to the language Qt chose.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#define TINDRA_TRANSLATE(context, source) ::tindra::Translate(context, source)
#define TINDRA_TEXT(context, source) source

namespace tindra {

// One translated text, as the table built from a .ts file holds it.
struct CatalogEntry
{
    const char* Context;
    const char* Source;
    const char* Translation;
};

// One language's texts, ordered by context, then source (bytewise).
struct Catalog
{
    const char* Language; // "de", "fr"
    std::span<const CatalogEntry> Entries;
};

// Every language compiled in; English has no catalog, it is the source.
std::span<const Catalog> CompiledCatalogs();

// The language the user's environment asks for, as gettext reads it: LC_ALL,
// else LC_MESSAGES, else LANG names the locale; unless that is "C" or "POSIX"
// (or empty), LANGUAGE's list of languages comes first, and its first entry
// we speak wins. Returns "de", "fr" or "en" for anything else.
std::string LanguageFromEnvironment();
// The same, reading the variables through lookup (nullptr for one not set).
std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& lookup);

// "de", "de_DE.UTF-8", "fr-CA", ...: the language part chooses; a language
// without a catalog, and "C" or "POSIX", is English.
void SetLanguage(std::string_view code);
// The language set: "en", "de" or "fr".
std::string_view CurrentLanguage();

// The translation of source in context for the language set, or source itself.
const char* Translate(const char* context, const char* source);

// text with %1 to %9 replaced by the first to ninth argument; any other "%" stays.
std::string FormatText(std::string_view text, std::initializer_list<std::string_view> args);

} // namespace tindra
