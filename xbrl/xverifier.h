#pragma once

// The value check of a fact against the item type of its concept. It never
// refuses or changes a value: what it finds becomes a message of the fact
// data, an error (kind 0, "label: text") or a warning (kind 1,
// "Bij label: text").

#include "xbrl/begrippentabel.h"

#include <QRandomGenerator>
#include <QString>

#include <optional>

class TTaxData;

class TVerifier {
public:
    TVerifier(TTaxData& data, const TDataTypeRec& type);

    // Checks the value by the data kind and item type; always true.
    bool Verify(const QString& waarde, const QString& label);
    // A sample value of the item type, for the builder's sample mode.
    QString MakeSampleData(int id);

private:
    void Fout(const QString& tekst);
    void Waarschuwing(const QString& tekst);
    // Digits only, not negative, and when n > 0 n characters long.
    void CijferControle(const QString& waarde, int n);
    // Exactly n characters, or at most n.
    void LengteControle(const QString& waarde, int n, bool exact);
    // The minimum, maximum and exact length of the item type.
    void AlgemeneLengteControle(const QString& waarde);

    TTaxData& m_data;
    TDataTypeRec m_type;
    QString m_label;
    QRandomGenerator& Random();

    std::optional<QRandomGenerator> m_random;  // made at the first sample value
};

// The fixed sample value of a data kind; ETavFout "TTaxData.MakeSimpleSample "
// for another kind.
QString MakeSimpleSample(int dataKind);
