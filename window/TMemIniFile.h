#pragma once
// The settings file held in memory: read whole when created, changed in memory,
// written whole by UpdateFile. The INI rules are the classic ones of the Windows
// desktop this program came from, kept exactly so that files travel both ways:
// lines trimmed, blank lines and ";" comments skipped, names matched without
// regard to case, lines before the first section dropped, every other section
// and key written back in its order. Comments do not survive a write.

#include <QByteArray>
#include <QString>
#include <vector>

namespace tindra {

class TMemIniFile
{
public:
    enum class Encoding
    {
        Ansi,    // no byte-order mark: the ANSI code page
        Utf8,    // EF BB BF
        Utf16LE, // FF FE
        Utf16BE, // FE FF
    };

    // Loads the file when it exists; throws EInOutError when it exists but cannot be read.
    explicit TMemIniFile(QString fileName);

    const QString& FileName() const { return fileName_; }
    Encoding GetEncoding() const { return encoding_; }

    // The value of the first key of that name in the first section of that name;
    // def when either is missing. A key present with an empty value gives "".
    QString ReadString(const QString& section, const QString& ident, const QString& def) const;
    // Replaces the first such key's value, or appends the key (and the section) at the end.
    void WriteString(const QString& section, const QString& ident, const QString& value);
    bool SectionExists(const QString& section) const;

    // Writes every section to the file in the encoding it was read in; throws
    // EInOutError when the file cannot be written, leaving the old file whole.
    void UpdateFile() const;

    // The file's text as read and as it would be written, for the two directions above.
    void SetText(const QByteArray& bytes);
    QByteArray Text() const;

private:
    struct Line
    {
        QString key; // the whole line when it holds no "="
        QString value;
        bool hasSeparator = true;
    };
    struct Section
    {
        QString name;
        std::vector<Line> lines;
    };

    Section* FindSection(const QString& name);
    const Section* FindSection(const QString& name) const;
    static Line* FindKey(Section& section, const QString& ident);
    static const Line* FindKey(const Section& section, const QString& ident);

    QString fileName_;
    Encoding encoding_ = Encoding::Ansi;
    std::vector<Section> sections_;
};

} // namespace tindra
