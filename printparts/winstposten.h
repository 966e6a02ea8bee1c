#pragma once

// Whether a person has anything to do with profit from an enterprise: the
// taxable profit of the calculation (item 11 of section 0 in the person's
// block) is not zero, or one of the profit inputs 6254, 6266, 6368 and 6369
// is. A person with profit inputs gets the profit line also when the profit
// comes to zero.
bool HeeftWinstposten(int persoon);
