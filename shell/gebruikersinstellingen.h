#pragma once

// The user's settings of this program ("TarvonikGebruiker.ini"). They live in
// memory only: the database main window fills them from the settings blob of
// the user's program row at login and stores them back at the orderly close.
// No file of this name is ever read or written.

#include "foundation/tavinifile.h"

class TGebruikersInstellingen : public TTavIniFile {
public:
    TGebruikersInstellingen() : TTavIniFile(QStringLiteral("TarvonikGebruiker.ini")) {}

    QString ReadString(const QString& sectie, const QString& sleutel, const QString& standaard) override;
    void WriteString(const QString& sectie, const QString& sleutel, const QString& waarde) override;
    void ReadSection(const QString& sectie, QStringList& lijst) override;
    void ReadSections(QStringList& lijst) override;
    void DeleteKey(const QString& sectie, const QString& sleutel) override;

    // The whole text, as the lines of a settings file.
    void Clear() { m_regels.clear(); }
    void ZetTekst(const QByteArray& tekst);
    QByteArray Tekst() const;
    const QStringList& Regels() const { return m_regels; }

private:
    // [kop, eind) of the section's lines; kop -1 when missing.
    void ZoekSectie(const QString& sectie, qsizetype& kop, qsizetype& eind) const;
    QStringList m_regels;
};
