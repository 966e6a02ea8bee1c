#pragma once

// The send file of one person of the open return: the instance of the
// individual income-tax taxonomy with the person's declaration part, built
// for 2021 with the persons' BSNs. The lines of the document and the
// builder's messages come back; false when the builder refused.

#include <QStringList>

class TXbrl_Orv {
public:
    explicit TXbrl_Orv(int persoon) : m_persoon(persoon) {}
    bool Maak(QStringList& document, QStringList& meldingen);

private:
    int m_persoon;
};
