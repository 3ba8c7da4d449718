// Picture loading on any bytes, in every format the program opens: the file is either refused or gives an
// RGB32 picture of at most the program's limit on each side. The fuzzer runs it under a bound on memory
// (flags beside this file): an input that makes the loading take more is a finding.
#include "fuzzsupport.h"

#include "core/platform/picturefile.h"

using namespace kvr;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kvrfuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QImage image = loadPictureFile(kvrfuzz::scratchFile(kvrfuzz::bytesOf(data, size), "pic"));
    if (!image.isNull()) {
        kvrfuzz::require(image.format() == QImage::Format_RGB32, "a picture is loaded as RGB32");
        kvrfuzz::require(image.width() <= 8192 && image.height() <= 8192,
                         "a picture is at most 8192 on a side");
    }
    return 0;
}
