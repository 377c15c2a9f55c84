#pragma once

namespace corvala::render {

// The failure code of the rendering set-up and device operations that report a
// code (0 is success). Its bit pattern is that of a 32-bit code with the top bit
// set, so it is negative: it goes through int first so that widening to a 64-bit
// long keeps the sign instead of making a large positive number. The Windows
// headers name the same code as a macro of the same value; there it is theirs.
#ifndef E_FAIL
inline constexpr long E_FAIL = static_cast<long>(static_cast<int>(0x80004005u));
#endif

} // namespace corvala::render
