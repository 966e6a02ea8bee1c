#pragma once

// The rules of the income-averaging screen that need no window: the period
// choice, which year of the period may still take input, and the notes for
// an averaging already recorded, a death in the year and a levied tax that
// differs from the recalculation.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// "a. 2016-2018" .. "e. 2020-2022".
QStringList MiddelingPeriodeItems();
// The first year of period letter "a".."e"; other letters give period d.
int MiddelingEersteJaar(const QString& letter);

struct TMiddelingIndeling {
    QString CheckBoxCaption;
    bool CheckBoxZichtbaar = false;
    bool CheckBoxAan = true;
    bool LabelZichtbaar = false;  // "Over ... heeft al middeling plaatsgevonden"
    QString LabelTekst;
    QString OverledenTekst;  // empty: hidden
    std::array<bool, 3> JaarAan{true, true, true};
};
// The layout of the period starting in `jaar1` from the averaging markers
// of its three years (0 none, 1..3 position in a recorded averaging).
TMiddelingIndeling BepaalMiddelingIndeling(int jaar1, const std::array<int32_t, 3>& markers, bool overleden);

// A levied tax that differs from the recalculated one by more than 10.
bool MiddelingAttentie(int32_t geheven, int32_t herrekend);
