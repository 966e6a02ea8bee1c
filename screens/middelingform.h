#pragma once

// The section screen "Middeling IB": income averaging of box-1 income over
// three consecutive years for the person on screen. The user chooses the
// period, enters or takes over per year the taxable income, the tax and
// premium levied on it and the deduction for foreign income, and reads the
// averaged tax, the threshold and the refund. The figures are stored with
// the return in its next-year document.

#include "screens/orvsubform.h"

#include <array>

class QCheckBox;
class QPushButton;
class QStackedWidget;
class TKolomGrid;
class TNewLabel;
class TTavCheckBox;
class TTavRadioGroup;

class TSubFrmMiddeling : public TOrvSubForm {
    Q_OBJECT
public:
    explicit TSubFrmMiddeling(TTavHoofdForm* hoofd);

    void KoppelVariabelen() override;
    void VoorVerversen() override;
    void NaVerversen() override;
    void WisHelpOnderwerp() override;
    void VerversVerzoek() override;
    void ZetAlleenLezen(bool alleenLezen) override;
    void ToonNotebookPagina() override;
    void ZetPaginaActies() override;
    void StartSubForm(int paginaNummer) override;
    QString AlmanakTrefwoord() const override { return QStringLiteral("Middelingen en uitsmeringen").replace(u' ', u'_'); }

    // Year 0..2 of the period.
    void sbIBPH1Click(int jaar);
    void sbHaalUitAangifte1Click(int jaar);
    void ergPeriodeMiddelingClick();

    int Jaar1 = 2019, Jaar2 = 2020, Jaar3 = 2021;
    bool KlikActief = false;

    TTavRadioGroup* ergPeriodeMiddeling = nullptr;
    std::array<TKolomGrid*, 3> kgInkomen{}, kgGeheven{}, kgAftrekBuitInk{};
    std::array<QPushButton*, 3> sbGehevenBelasting{}, sbJaar{};
    std::array<TNewLabel*, 3> clJaar{}, clInkomBel{}, clPremie{}, clHerrekend{}, ClHerrekend{};
    TNewLabel *clInkomenTot = nullptr, *clGehevenTot = nullptr, *clAftrekTot = nullptr, *clGemBelSom = nullptr,
              *clDrempel = nullptr, *clTeruggaaf = nullptr, *clTerugNaElders = nullptr, *LTerugNaarElders = nullptr,
              *NLWOrdt65 = nullptr, *TavEtiket2 = nullptr, *Loverleden = nullptr, *LMidTitel = nullptr,
              *LMiddelingUitgevoerd = nullptr, *clInkomBelTot = nullptr, *clPremieTot = nullptr,
              *clHerrekendTot = nullptr, *clGeheven = nullptr, *clNaHerrekening = nullptr;
    TTavCheckBox* cbxMiddelingUitgevoerd = nullptr;
    TKolomGrid* KgMidOmsch = nullptr;

private:
    void LeesJaren();
    QStackedWidget* m_boek = nullptr;
};

void RegistreerMiddelingScherm();
