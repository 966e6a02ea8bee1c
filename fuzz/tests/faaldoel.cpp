// A fuzz target that fails on one known input: an input that starts with
// "FAAL" aborts. Used to check that the driver keeps the failing input.

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size >= 4 && std::memcmp(data, "FAAL", 4) == 0) std::abort();
    return 0;
}
