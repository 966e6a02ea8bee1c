#pragma once

// "Rapportageinstellingen": the report choices of the open return (what the
// send report and the collected print documents hold, and in which file
// format), the print details of the report and the assessment calculation
// per person, and the options of the commercial annual report. The choices
// can be stored as the office's standard values or replaced by them.
// Reached from the main form's menu, the print dialog and the make-send-files
// dialog; every change is a change of the return.

#include "foundation/errormessage.h"
#include "shell/tavdlgform.h"

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class TLetterGroep;

class Tdlgverzendverslag : public TTavDlgForm {
    Q_OBJECT
public:
    explicit Tdlgverzendverslag(QWidget* eigenaar = nullptr);
    ~Tdlgverzendverslag() override;

    TLetterGroep *ergBiljet, *ergRapport, *ergJaarstukken, *ergAanslagBerekening, *ergBestandsformaat,
        *ErgAdresInHeader;
    TLetterGroep *ERGPrintJR, *ergPRintJRE, *ERgPrintRR, *ergPrintrrE, *ErgAfdrukInvest, *ergAfdrukInvestE,
        *ErgNultoerekening;
    TLetterGroep *ERgAfdrukzvw, *ERgAfdrukZvwE, *ERgAfdrukzorg;
    TLetterGroep* ErgTypeAfdruk;
    QCheckBox *CbxMetvoorblad, *CbxMetFor, *CbxMetSpecs, *CkBxBtw;
    QLabel *LAangever, *LPartner, *LPartner2, *LGeenPdf, *LGeenBiljet;
    QPushButton *btnInstellen, *btnStandaardwaarden, *bbTerug, *sbHelp;

    // Shows the return's letters and the report options.
    void Laad();

protected:
    void EersteKeerGetoond(void* startParameter) override;
    bool event(QEvent* e) override;

private:
    struct TKoppeling {
        TLetterGroep* groep;
        int persoon;  // -1: an answer of the return as a whole
        int nummer;
    };
    void ToonStaat();
    void NeemLetterOver(const TKoppeling& k);
    void NeemOptiesOver();
    void BewaarAlsStandaard();
    void Standaardwaarden();
    int Melding(const QString& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen);

    std::vector<TKoppeling> m_koppelingen;
    bool m_laden = false;
    bool m_melding = false;
};
