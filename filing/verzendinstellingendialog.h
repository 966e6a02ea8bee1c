#pragma once

// The dialog "Instellingen voor verzenden": edits the office-wide send
// settings. Opened from the main form's menu and from the make-send-files
// dialog; only a member of the role qx_vtoop may open it.

#include "filing/verzendinstellingen.h"

#include <QDialog>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

// A group of radio buttons of which each stands for one letter.
class TLetterGroep {
public:
    // The items one under the other, or side by side with `naast`.
    TLetterGroep(QGroupBox* box, const QStringList& items, const QStringList& letters, bool naast = false);
    QString Letter() const;
    void ZetLetter(const QString& letter);
    QGroupBox* Box() const { return m_box; }
    QButtonGroup* Knoppen() const { return m_knoppen; }

private:
    QGroupBox* m_box;
    QButtonGroup* m_knoppen;
    QStringList m_letters;
};

class TdlgVerzendInstellingen : public QDialog {
public:
    explicit TdlgVerzendInstellingen(QWidget* ouder = nullptr);
    ~TdlgVerzendInstellingen() override;

    // Reads the settings into the controls (the opening steps after the role check).
    void Laad();
    const TVerzendInstellingen& Instellingen() const { return m_rec; }

    // The controls, named as the program knows them.
    QCheckBox *cbxVergrendel, *cbxStatusWaarschuwingen, *cbxMaakVerzendverslag, *cbxAlleenDatabase;
    TLetterGroep *ergInzenden, *ergElektronisch, *ergBestandsformaat, *ergAanslagBerekening, *ergWachtOpAkkoord,
        *ergHoeAkkoordKlant;
    QLabel *LKopVerzendverslag, *LDirVerzendverslag, *LKopVerzendbestand, *LDirVerzendbestand;
    QPushButton *sbDirVerzendverslag, *sbDirVerzendbestand, *bbOK, *bbAnnuleren;

    void done(int resultaat) override;

private:
    void NeemOver();
    void Ververs();
    void ZetVerslagMapZichtbaar();
    void DirVerzendverslagClick();
    void DirVerzendbestandClick();
    void AlleenDatabaseClick();

    TVerzendInstellingen m_rec;
    QString m_taal = QStringLiteral("g");
    bool m_geopend = false;
    bool m_bezig = false;
};

// Runs the dialog modally after the role check; true after OK.
bool ToonVerzendInstellingen(QWidget* ouder);
