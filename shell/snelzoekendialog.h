#pragma once

// "Snel zoeken": one search text and the kind of search before the caller
// looks up a return. Results: 1 OK, 2 "Annuleren", 4 "Bestandsbeheer..." or
// F2 (the caller opens the file management), 5 F12 for members of the
// administrators' role (all files).

#include "shell/tavdlgform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The start parameter: the caption, and the kind and text handed back.
struct TSnelZoekParameters {
    QString caption;
    QString soort;
    QString tekst;
    // Asked from within the file management: its "Bestandsbeheer..." button
    // and F2 are not offered.
    bool zonderBestandsbeheer = false;
};

class TdlgSnelZoeken : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgSnelZoeken(QWidget* eigenaar = nullptr);

    QString GetZoekTekst() const;
    void SetZoekTekst(const QString& tekst);
    QString GetZoekSoort() const;
    void SetZoekSoort(const QString& soort);

    QComboBox* SelecteerOp = nullptr;
    QLabel* LZoekTekst = nullptr;
    QLineEdit* ZoekTekst = nullptr;
    QLabel* LAlleBestanden = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbAnnuleren = nullptr;
    QPushButton* bbBestandsbeheer = nullptr;

    // Keeps the dialog open when a personal number fails the 11-test.
    void done(int resultaat) override;

protected:
    void EersteKeerGetoond(void* startParameter) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Shows a warning of this dialog's own; the dialog keeps the activation
    // meanwhile, so that the chain does not release it.
    void Waarschuw(const QString& melding);
    bool m_melding = false;
    void SoortGekozen();
    bool m_vtoop = false;
    TSnelZoekParameters* m_parameters = nullptr;
};

// Registers the dialog as the main window's quick search.
void RegistreerSnelZoekenVenster();
