/*
 * Works out the period choices and the layout of the averaging screen from plain values, without
 * touching stored data or controls. The form passes in the first year, the markers and the death,
 * and applies the returned layout to its controls.
 */
#include "screens/middelinglogica.h"

#include <cstdlib>

QStringList MiddelingPeriodeItems()
{
    QStringList items;
    for (int i = 0; i < 5; ++i) {
        const int jaar = 2016 + i;
        items << QString(QChar(u'a' + i)) + QStringLiteral(". %1-%2").arg(jaar).arg(jaar + 2);
    }
    return items;
}

int MiddelingEersteJaar(const QString& letter)
{
    if (letter.size() == 1 && letter.at(0) >= u'a' && letter.at(0) <= u'e') return 2016 + (letter.at(0).unicode() - u'a');
    return 2019;
}

TMiddelingIndeling BepaalMiddelingIndeling(int jaar1, const std::array<int32_t, 3>& markers, bool overleden)
{
    TMiddelingIndeling d;
    const int jaar2 = jaar1 + 1, jaar3 = jaar1 + 2;
    if (overleden) {
        if (jaar3 == 2021)
            d.OverledenTekst = QStringLiteral("Overleden in 2021; middeling alleen onder voorwaarden (zie help)");
        else if (jaar2 == 2021)
            d.OverledenTekst = QStringLiteral("Overleden in 2021; middeling niet mogelijk");
    }
    d.CheckBoxCaption = QStringLiteral("Over %1-%2 heeft middeling plaatsgevonden").arg(jaar1).arg(jaar3);
    // A death in the middle year closes everything, whatever the markers say.
    if (overleden && jaar2 == 2021) {
        d.CheckBoxZichtbaar = true;
        d.CheckBoxAan = false;
        d.JaarAan = {false, false, false};
        return d;
    }
    // The check box belongs to a period that is recorded itself or is still free. Markers {2, 3,
    // 0} from 2019 give the label "Over 2019 en 2020 heeft al middeling plaatsgevonden" instead.
    d.CheckBoxZichtbaar = markers[0] == 1 || (markers[0] == 0 && markers[1] != 1 && markers[2] != 1);
    d.LabelZichtbaar = !d.CheckBoxZichtbaar;
    if (d.LabelZichtbaar) {
        QStringList jaren;
        for (int i = 0; i < 3; ++i)
            if (markers[static_cast<std::size_t>(i)] != 0) jaren << QString::number(jaar1 + i);
        d.LabelTekst = QStringLiteral("Over ") + jaren.join(QStringLiteral(" en ")) +
                       QStringLiteral(" heeft al middeling plaatsgevonden");
    }
    // A recorded period {1, 2, 3} closes its inputs, but its check box stays enabled so it can be
    // unticked.
    for (std::size_t i = 0; i < 3; ++i) d.JaarAan[i] = markers[i] == 0;
    return d;
}

bool MiddelingAttentie(int32_t geheven, int32_t herrekend)
{
    // Widened before subtracting, so amounts of opposite sign cannot overflow.
    return std::llabs(static_cast<long long>(geheven) - herrekend) > 10;
}
