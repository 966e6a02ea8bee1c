#pragma once

// "Afdrukken": the user ticks the print parts per person, fills in the
// place and date of signing and the cover-letter numbers, and prints,
// previews, opens the parts in the editor or makes RTF or PDF files of
// them. Two buttons close the dialog with a result that the main window
// turns into the serial print or the letter merge.

#include "print/afdrukkeuze.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

constexpr int kAfdrukResultaatSerie = 7720133;
constexpr int kAfdrukResultaatSamenvoegen = 5159767;

class TfrmAfdruk : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAfdruk(QWidget* eigenaar = nullptr);
    ~TfrmAfdruk() override;

    // The check box of a person and part 0..18.
    QCheckBox* Vakje(int persoon, int onderdeel) const;
    const TAfdrukVakjes& Vakjes();

    QLabel* NLBiljetaang = nullptr;
    QLabel* NLbiljetecht = nullptr;
    // Shown when the calculation raised the person's form kind above the chosen one.
    QLabel* LBiljetAang = nullptr;
    QLabel* LBiljetEcht = nullptr;
    QLabel* LHuidigeTaak = nullptr;
    QLabel* LPartnerKop = nullptr;
    QLineEdit* edPlaats = nullptr;
    QLineEdit* edDatum = nullptr;
    QLineEdit* KgNummerBriefa = nullptr;
    QLineEdit* KgNummerBriefE = nullptr;
    QPushButton* sbPrinter = nullptr;
    QPushButton* sbStoppen = nullptr;
    QPushButton* sbVoorbeeld = nullptr;
    QPushButton* sbEditor = nullptr;
    QPushButton* sbBestand = nullptr;
    QPushButton* sbPdf = nullptr;
    QPushButton* sbOpMaak = nullptr;
    QPushButton* sbPrinterInst = nullptr;
    QPushButton* sbVerwijderVinkjes = nullptr;
    QPushButton* sbJaarstukkenprint = nullptr;
    QPushButton* sbVerzendverslag = nullptr;
    QPushButton* sbTekstverwerker = nullptr;
    QPushButton* sbSerieAfdrukken = nullptr;
    QPushButton* sbAfdrukSamenvoegen = nullptr;
    QPushButton* sbDefaultPlaatsondertekening = nullptr;
    QPushButton* bbTerug = nullptr;
    QPushButton* sbHelp = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    // The preview window of the ticked parts (a test replaces it).
    virtual void ToonVoorbeeld();
    // The list of files made.
    virtual void ToonBestanden(const QStringList& regels);

private:
    void MaakVakjes();
    void Activeer();
    void Ververs();
    void NeemOver();
    bool RondInvoerAf();
    void Printen();
    void Voorbeeld();
    void Bestanden(bool pdf);
    void Editor();
    void VerwijderVinkjes();
    void StandaardPlaats();
    void AfdrukBegonnen();
    void AfdrukBeeindigd();

    std::array<std::array<QCheckBox*, kKeuzeOnderdelen>, 2> m_vakjes{};
    TAfdrukVakjes m_keuze;
    bool m_afdrukKlaar = true;
    int m_persoon = 0;
    bool m_laden = false;
    TAfdrukMeldingen m_vorigeMeldingen;
};

// "Afdruk samenvoegen": whose data the letter merge uses; 0 the declarant,
// 1 the partner, -1 cancelled.
int KiesSamenvoegPersoon(QWidget* eigenaar);
