#pragma once
// KVR_ADDRESS_SANITIZER is defined in a build with the address sanitizer (GCC's and Clang's
// -fsanitize=address). Its shadow memory and the quarantine of freed memory make the memory figures of such a
// build meaningless, and it needs more address space than a tight bound (ulimit -v) leaves; what measures
// memory asks here, and so does what would skip the leak check at the end of the process.
#if defined(__SANITIZE_ADDRESS__)
#define KVR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KVR_ADDRESS_SANITIZER 1
#endif
#endif
