#pragma once

// The date picker: a month calendar with OK and Cancel. Page Up and Page
// Down move a month in the real calendar (a day past the end of the target
// month becomes its last day); the arrow keys move a day or a week.

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QPushButton;

class TdlgKiesDatum : public QDialog {
    Q_OBJECT
public:
    explicit TdlgKiesDatum(QWidget* eigenaar = nullptr);
    QCalendarWidget* MonthCalendar1 = nullptr;
    QPushButton* sbOk = nullptr;
    QPushButton* sbCancel = nullptr;
    QDate Datum() const;
    void ZetDatum(const QDate& datum);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

// Lets the user pick a date, starting on the date of the text ("ddmmyy" or
// "ddmmyyyy" digits). After OK the text becomes "DDMMYYYY" cut to the
// maximum length and the answer is true; after Cancel the text stays. A
// malformed text raises the date routine's error before anything is shown.
bool KiesDatum(QString& datumTekst, int maxLengte);
