#pragma once

// A table of tax-rule entry points under their rule names, which a rule
// package may fill at start-up (one member each). The card routines and the
// box-1 and own-home steps call the rules of calc/fiscal directly; this
// table only offers them to callers that take a rule as a value. A rule that
// is asked for while nothing is registered raises an ETavFout that names it.

#include <QString>

#include <cstdint>
#include <functional>

struct TKaartRoutineRegels {
    std::function<int32_t(int32_t afstand, int32_t dagenPerWeek, const QString& periode, int32_t& dagenPeriode,
                          int32_t& reisdagen)>
        BerekenReisaftrek;
    std::function<int32_t(int32_t variant, const QString& soort)> BijtellingPercentage;
    std::function<int32_t(int jaar, int32_t cataloguswaarde, int32_t& overschot)> BijtellingNulEmissieAuto;
    std::function<int32_t(int32_t waarde, const QString& periode)> WoningforfaitVast2021;
    std::function<int32_t(int32_t waarde, int32_t dagen)> WoningforfaitTabel2021;
    std::function<int32_t(int32_t waarde, int32_t dagen)> WoningforfaitTabelB2021;
    std::function<int32_t(int32_t waarde, int32_t dagen)> WoningforfaitTabel2020;
    std::function<int32_t(int32_t huur, int32_t waarde, const QString& vlag, int32_t& gebruikteHuur)>
        WaardeVerhuurdeWoning;
    std::function<int32_t(int32_t dagen)> DagenMaalDagbedrag;
    std::function<int32_t(int32_t kilometers)> KilometersMaalTarief;
    std::function<int32_t(int32_t a, int32_t b, int32_t c)> EvenredigVerschil;
    std::function<int32_t(const QString& soort, int32_t tonnage, const QString& periode, int32_t& dagen,
                          int32_t& centenPerDag)>
        StaffelBedragNaarDagen;
    std::function<int32_t(const QString& geboortedatum, int jaar)> LeeftijdBeginJaar;
    std::function<int32_t(int32_t inkomen, int32_t ingehouden, const QString& land, const QString& soort)>
        BronheffingBijLand;
    std::function<QString(const QString& landCode)> ValutaBijLandCode;
    std::function<int32_t(int32_t bedrag)> BelastingBox2;
    std::function<bool(int32_t bedrag, int32_t vergeleken)> TariefsaanpassingLager;
    std::function<bool()> EmigratieRichting;
    std::function<void(int32_t& bedrag)> MaximeerReisaftrek;
    std::function<int32_t(int32_t bedrag)> Twaalfprocent;
    std::function<int32_t(int32_t bedrag)> NegentigProcent;
};

// The registered rules; Herstel (tests) forgets every registration.
TKaartRoutineRegels& KaartRoutineRegels();
void HerstelKaartRoutineRegels();

// The registered rule, or an ETavFout "Rekenregel <naam> is niet beschikbaar".
[[noreturn]] void GooiRegelOntbreekt(const char* naam);
template <typename F>
const std::function<F>& KaartRegel(const std::function<F>& regel, const char* naam)
{
    if (!regel) GooiRegelOntbreekt(naam);
    return regel;
}
