#pragma once

// A small open return for the collector and fact-layer tests: person
// records, calculation store and card store made, the card-letter services
// of the calculation registered, and helpers that add box cards and set the
// form kinds and the partner state.

#include "calc/aangiftegegevens.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "calc/rekenvariabelen.h"
#include "returndoc/doostabel.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "calc/leningenenaandelen.h"
#include "xbrl/jaarstukbron.h"
#include "xbrl/specificatieregels.h"
#include "xbrl/xbrlicust.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

// The cards are described with designated initializers that name only the
// fields a test needs; g++ 12 warns for the others although they have defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace xbrltest {

class AangifteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Herstel();
        MaakPersoonRecords();
        MaakRekenvariabelen();
        MaakKaarten();
        RegistreerAangifteDienstenBijDoostabel();
    }
    void TearDown() override { Herstel(); }
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetKaartenbak();
        ResetDoostabel();
        VerwijderKaartLetterDiensten();
        ResetSpecificatieRegels();
        ResetAdresGegevens();
        ResetJaarstukBron();
        ResetJaarstukGegevens();
        ResetOndernemingen();
        ResetInvesteringsregister();
        ResetLeningenEnAandelen();
    }

    struct TKaartInhoud {
        const char* letter = "A";
        QString tekst;
        QString omschrijving;
        std::initializer_list<std::pair<int, int32_t>> bedragen = {};
        QString periode;
        QString tweedeCode;
        QString indicator;
        QString a;  // the first further text
    };

    // Adds a card in use to the store.
    static TKaart& Kaart(const char* code, const TKaartInhoud& k)
    {
        TKaartenbak& bak = Kaartenbak();
        const int slot = bak.VolgendeVrij();
        TKaart& kaart = bak.Kaart(slot);
        LeegKaart(kaart);
        kaart.ZetCode(QString::fromLatin1(code));
        kaart.ZetLetter(QString::fromLatin1(k.letter));
        kaart.ZetOmschrijving(k.tekst);
        kaart.ZetOmschrijving2(k.omschrijving);
        kaart.ZetPeriode1(k.periode);
        kaart.ZetPeriode2(k.tweedeCode);
        kaart.ZetIndicator(k.indicator);
        kaart.ZetStraat(k.a);
        for (auto [i, v] : k.bedragen) kaart.ZetBedrag(i, v);
        bak.ZetStatus(slot, 1);
        bak.ZetVolgendeVrij(slot + 1);
        return kaart;
    }

    // A C-form filer: a qualifying candidate who is not qualifying.
    static void CBiljet(int p)
    {
        RekenToestand().IsCBiljet[p] = true;
        RekenToestand().KwalificatieKandidaat[p] = true;
    }
    static void FiscalePartners()
    {
        RekenToestand().PartnerAanwezig = true;
        RekenToestand().Berekeningsvariant[0] = 1;
        RekenToestand().Berekeningsvariant[1] = 1;
    }
};

}  // namespace xbrltest
