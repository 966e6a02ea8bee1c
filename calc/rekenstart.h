#pragma once

// The start-up work of the calculation engine: fills the fiscal parameters,
// registers every calculation step with the step registry, and offers the
// engine's services to the box table and the return stream. Run once at
// start-up, before the first return is opened; running it again is harmless.
void InitRekenkern();
