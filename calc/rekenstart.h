#pragma once

// The start-up work of the calculation engine: fills the fiscal parameters and
// the year constants, and registers every calculation step, check and rule
// with the step registry, the box table and the return stream. Run once at
// start-up, before the first return is opened; running it again is harmless.
void InitRekenkern();
