#pragma once

// Tax rules of other calculation packages that the per-box card routines and
// the box-1 and own-home steps call: the travel deduction, the company-car
// addition, the deemed rental values, the tonnage scale, age, country and
// box-2 rules, and three rounding rules of deductions. The packages that own
// these rules register them here at start-up (one member each); a rule that
// is called while nothing is registered raises an ETavFout that names it,
// so a missing package stops the pass with a clear message instead of
// giving a wrong amount.

#include <QString>

#include <cstdint>
#include <functional>

struct TKaartRoutineRegels {
    // Travel deduction for public transport: one-way distance, travel days a
    // week, period "ddmm-ddmm"; returns the deduction and gives the days of
    // the period and the travel days.
    std::function<int32_t(int32_t afstand, int32_t dagenPerWeek, const QString& periode, int32_t& dagenPeriode,
                          int32_t& reisdagen)>
        BerekenReisaftrek;
    // Addition percentage of a company car for the emission kind (1..5) and
    // the licence-plate period code.
    std::function<int32_t(int32_t variant, const QString& soort)> BijtellingPercentage;
    // Addition of a zero-emission car admitted in `jaar`; gives the excess.
    std::function<int32_t(int jaar, int32_t cataloguswaarde, int32_t& overschot)> BijtellingNulEmissieAuto;
    // Deemed rental values of a dwelling.
    std::function<int32_t(int32_t waarde, const QString& periode)> WoningforfaitVast2021;
    std::function<int32_t(int32_t waarde, int32_t dagen)> WoningforfaitTabel2021;
    std::function<int32_t(int32_t waarde, int32_t dagen)> WoningforfaitTabelB2021;
    std::function<int32_t(int32_t waarde, int32_t dagen)> WoningforfaitTabel2020;
    // Value of a let dwelling; gives the rent used.
    std::function<int32_t(int32_t huur, int32_t waarde, const QString& vlag, int32_t& gebruikteHuur)>
        WaardeVerhuurdeWoning;
    std::function<int32_t(int32_t dagen)> DagenMaalDagbedrag;
    std::function<int32_t(int32_t kilometers)> KilometersMaalTarief;
    std::function<int32_t(int32_t a, int32_t b, int32_t c)> EvenredigVerschil;
    // Tonnage profit for the kind, net tonnage and period; gives the days and
    // the cents per day.
    std::function<int32_t(const QString& soort, int32_t tonnage, const QString& periode, int32_t& dagen,
                          int32_t& centenPerDag)>
        StaffelBedragNaarDagen;
    std::function<int32_t(const QString& geboortedatum, int jaar)> LeeftijdBeginJaar;
    std::function<int32_t(int32_t inkomen, int32_t ingehouden, const QString& land, const QString& soort)>
        BronheffingBijLand;
    std::function<QString(const QString& landCode)> ValutaBijLandCode;
    std::function<int32_t(int32_t bedrag)> BelastingBox2;
    std::function<bool(int32_t bedrag, int32_t vergeleken)> TariefsaanpassingLager;
    // The direction of the migration of an M-form filer (true: emigration),
    // set by the partner and variant steps.
    std::function<bool()> EmigratieRichting;
    // Rounding rules of the deductions used by the box-1 and own-home steps.
    std::function<void(int32_t& bedrag)> MaximeerReisaftrek;
    std::function<int32_t(int32_t bedrag)> Twaalfprocent;
    std::function<int32_t(int32_t bedrag)> NegentigProcent;
};

// The registered rules; a package sets its own members. Herstel (tests)
// forgets every registration.
TKaartRoutineRegels& KaartRoutineRegels();
void HerstelKaartRoutineRegels();

// The registered rule, or an ETavFout "Rekenregel <naam> is niet beschikbaar"
// when nothing is registered under it.
[[noreturn]] void GooiRegelOntbreekt(const char* naam);
template <typename F>
const std::function<F>& KaartRegel(const std::function<F>& regel, const char* naam)
{
    if (!regel) GooiRegelOntbreekt(naam);
    return regel;
}
#define IB_KAARTREGEL(naam) KaartRegel(KaartRoutineRegels().naam, #naam)
