/*
 * Offers the mounted drives and lets a user's choice stand when the drive proves ready; otherwise
 * a message appears and the last accepted index is put back.
 */
#include "controls/drivecomboform.h"

#include "controls/mapkeuze.h"
#include "foundation/errormessage.h"
#include "foundation/paden.h"

#include <QApplication>

TTavDriveCombo::TTavDriveCombo(QWidget* ouder) : QComboBox(ouder)
{
    QStringList stations;
    GeefStations(stations);
    addItems(stations);
    m_laatsteGoed = currentIndex();
    // Qt emits activated on a user's choice and not on setCurrentIndex, so putting the old drive
    // back does not run Gekozen again.
    connect(this, &QComboBox::activated, this, &TTavDriveCombo::Gekozen);
}

void TTavDriveCombo::Gekozen(int index)
{
    if (count() > 0 && index >= 0) {
        const QString station = itemText(index);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool gereed = StationGereed(station);
        QApplication::restoreOverrideCursor();
        if (!gereed) {
            ToonMelding(StationNietGereedMelding(station, YourMessage), TMsgDlgType::mtWarning, mb::OK, 0);
            setCurrentIndex(m_laatsteGoed);
            update();
        }
    }
    // The selection that stands now is the accepted one.
    m_laatsteGoed = currentIndex();
}
