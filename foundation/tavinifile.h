#pragma once

// A plain settings file with the semantics of Windows settings files:
// sections and keys compared without regard to case or the blanks around
// them, texts in Windows-1252,
// CR LF line ends, lines kept in file order. Other programs and other users
// share the file: each read looks whether the file changed since it was
// last read (its identity, size and times) and reads it again only then;
// the lines of an unchanged file are kept in memory once per process.
// A write goes to a temporary file that is renamed into place (never into
// the file itself), under a lock file beside it ("<file>.lock") that
// serialises the read-change-write of all processes. Temporary files that a
// killed save left are removed when the process first reads the file.
// A value longer than 65,536 characters is no setting: it reads as missing
// (with a line in the log) and is not written.

#include <QString>
#include <QStringList>

// Constant texts that the main window fills when it creates its settings
// objects; other routines read the name of the program's own section.
struct TIniConstanten {
    QString ProgrammaSectie;
};

class TTavIniFile {
public:
    explicit TTavIniFile(QString bestandsnaam);
    virtual ~TTavIniFile();
    TTavIniFile(const TTavIniFile&) = delete;
    TTavIniFile& operator=(const TTavIniFile&) = delete;

    const QString& FileName() const { return m_bestandsnaam; }

    // The value of a key, trimmed, with one pair of enclosing quotes removed;
    // the default when the key or the file is missing.
    virtual QString ReadString(const QString& sectie, const QString& sleutel, const QString& standaard);
    // Writes the value; raises ETavFout when the file cannot be written, or
    // when the section or key would not read back (a line break or "]" in
    // it, or starting with "[" or ";") or the value holds a line break or
    // is longer than 65,536 characters.
    virtual void WriteString(const QString& sectie, const QString& sleutel, const QString& waarde);
    // The key names of a section, in file order.
    virtual void ReadSection(const QString& sectie, QStringList& lijst);
    // The section names, in file order.
    virtual void ReadSections(QStringList& lijst);

    int ReadInteger(const QString& sectie, const QString& sleutel, int standaard);
    void WriteInteger(const QString& sectie, const QString& sleutel, int waarde);
    bool ReadBool(const QString& sectie, const QString& sleutel, bool standaard);
    void WriteBool(const QString& sectie, const QString& sleutel, bool waarde);

    bool SectionExists(const QString& sectie);
    bool ValueExists(const QString& sectie, const QString& sleutel);
    // Both raise ETavFout when the file cannot be written.
    virtual void DeleteKey(const QString& sectie, const QString& sleutel);
    void EraseSection(const QString& sectie);

    TIniConstanten Constanten;

private:
    QString m_bestandsnaam;
};
