#ifndef KVX_PICTURE_JPEGERRORJUMP_P_H
#define KVX_PICTURE_JPEGERRORJUMP_P_H

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

/// The library's error handler, extended by the place to jump back to on an error.
struct JumpingErrorManager {
    jpeg_error_mgr library;
    std::jmp_buf back;
};

[[noreturn]] inline void jumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JumpingErrorManager*>(info->err)->back, 1);
}

/// Makes `decompressor` report its errors by jumping back to `errors.back` (which the caller
/// sets with setjmp) and keep its warnings to itself.
inline void useJumpingErrors(jpeg_decompress_struct& decompressor, JumpingErrorManager& errors)
{
    decompressor.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = jumpBack;
    errors.library.output_message = [](j_common_ptr) {};
}

#endif
