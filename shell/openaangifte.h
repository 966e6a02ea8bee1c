#pragma once

// What the database main window needs of the open return: its name, its
// read-only state, the save question, and reading and writing its content.
// The return-file layer of the main window implements it; the database main
// window keeps a pointer to it (TTavDbHoofdForm::ZetOpenAangifte).
//
// Without an implementation the main window uses TAangifteZonderInhoud: it
// keeps the name and the read-only state, and refuses every operation on the
// content of a return with an error.

#include <QByteArray>
#include <QString>

class TOpenAangifte {
public:
    virtual ~TOpenAangifte() = default;

    // The extension of a return file ("A22a") and of its lock file ("A22$").
    virtual QString GeefExtensie() const { return QStringLiteral("A22a"); }
    QString GeefBackupExtensie() const { return GeefExtensie().left(3) + QLatin1Char('$'); }

    // The current file text: the return's name (empty when none is open).
    virtual QString HuidigBestand() const = 0;
    virtual void ZetHuidigBestand(const QString& naam) = 0;

    // Read-only, with its reason: 0 locked ("Vergrendeld"), 1 taken out
    // ("Uitgenomen"), 2 in use by another user ("In gebruik").
    virtual bool IsAlleenLezen() const = 0;
    virtual int AlleenLezenReden() const = 0;
    virtual void ZetAlleenLezen(bool aan, int reden) = 0;

    // The save question before the return is closed; true when the caller
    // may go on (the return was saved, or the user chose not to save).
    virtual bool VraagOpslaan() = 0;
    // Reads the return from its content and recalculates it.
    virtual void OpenAllesEnRekenDoor(const QByteArray& inhoud) = 0;
    // Saves the return as a file under that name.
    virtual void OpslaanBestand(const QString& bestandsnaam) = 0;
    // Empties the list of recently opened documents (and the file menu's entries).
    virtual void WisRecenteBestanden() = 0;
};

class TAangifteZonderInhoud : public TOpenAangifte {
public:
    QString HuidigBestand() const override { return m_bestand; }
    void ZetHuidigBestand(const QString& naam) override { m_bestand = naam; }
    bool IsAlleenLezen() const override { return m_alleenLezen; }
    int AlleenLezenReden() const override { return m_reden; }
    void ZetAlleenLezen(bool aan, int reden) override
    {
        m_alleenLezen = aan;
        m_reden = reden;
    }
    bool VraagOpslaan() override { return true; }
    void OpenAllesEnRekenDoor(const QByteArray&) override;
    void OpslaanBestand(const QString&) override;
    void WisRecenteBestanden() override {}

private:
    QString m_bestand;
    bool m_alleenLezen = false;
    int m_reden = 0;
};
