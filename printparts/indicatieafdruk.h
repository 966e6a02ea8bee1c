#pragma once

// The statement of the next-year indication of one person (print part 18):
// income per box, the tax per box, the tax credits, the withholding taxes
// still to come and the income-dependent health-insurance contribution,
// written from the indication figures just calculated.

#include <QByteArray>

#include <cstdint>

// Writes the whole statement of person 0 (declarant) or 1 (partner) into the
// block buffer. The partner's statement starts on a new page when the page
// already holds content.
void DrukIndicatieVoorPersoon(int persoon);

// " (n%)" with the person's share of divisible item 500..515 when the
// indication year has a fiscal partner; otherwise empty.
QByteArray PercentageAanduiding(int persoon, int post);
// " (verrekenbaar)" when the two amounts differ; otherwise empty.
QByteArray VerrekenbaarAanduiding(int32_t a, int32_t b);
