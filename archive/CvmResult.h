#pragma once

namespace corvala::archive {

// What a writer operation did. The numbers are shown in build reports and kept
// stable.
enum CvmResult : int {
    CvmOk = 0,
    CvmWriteFailed = 1,      // the output file refused bytes ("Disk may be full")
    CvmSourceUnreadable = 2, // an audio file could not be opened
    CvmNoTempFile = 3,       // no scratch space for the encoder
    CvmNotAttached = 4,      // no output file
    CvmBadImage = 5,         // the picture could not be loaded or encoded
};

// What opening an archive found.
enum CvmOpenResult : int {
    CvmValid = 1,
    CvmNewerVersion = 2,
    CvmNotArchive = 3,
    CvmCannotOpen = 4,
};

} // namespace corvala::archive
