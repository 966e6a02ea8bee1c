#pragma once

// The two choosers of the main form: "Bestandsbeheer" (which file-management
// task) and "Maak een keuze" (which conversion source). The modal result is
// the choice; "Annuleren" gives 2. A choice whose work the program does not
// offer is shown disabled.

#include "shell/tavdlgform.h"

#include <QList>

class QPushButton;

// One button of a chooser: its name, caption and result.
struct TKeuzeKnop {
    const char* naam;
    const char* caption;
    int resultaat;
};

// Base of both choosers: a heading and one button per choice, then "Annuleren".
class TdlgKeuzeKnoppen : public TTavDlgForm {
    Q_OBJECT
public:
    TdlgKeuzeKnoppen(QWidget* eigenaar, const QString& caption, const QString& kop, const QList<TKeuzeKnop>& knoppen);
    QPushButton* Knop(int resultaat) const;
    QPushButton* bbAnnuleren = nullptr;

protected:
    // The start parameter, when given, is a QList<int> of the results that
    // can be chosen; without it every choice is offered.
    void EersteKeerGetoond(void* startParameter) override;

private:
    QList<QPair<int, QPushButton*>> m_knoppen;
};

class TdlgKiesBestandsbeheer : public TdlgKeuzeKnoppen {
    Q_OBJECT
public:
    explicit TdlgKiesBestandsbeheer(QWidget* eigenaar = nullptr);
    static const QList<TKeuzeKnop>& Knoppen();
};

class TdlgKiesConversie : public TdlgKeuzeKnoppen {
    Q_OBJECT
public:
    explicit TdlgKiesConversie(QWidget* eigenaar = nullptr);
    static const QList<TKeuzeKnop>& Knoppen();
};
