# Sourced by scripts/test and scripts/fuzz: the one build under AddressSanitizer and
# UndefinedBehaviorSanitizer, with clang for libFuzzer, that holds both the tests and the fuzz targets.
# Every option stated, so that the two scripts never configure it differently.
sanitizer_build=build/sanitizers

configure_sanitizer_build()
{
    CXX=clang++ cmake -S . -B "$sanitizer_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEGARU_FUZZ=ON \
        -DTEGARU_SANITIZE=ON -DTEGARU_BUILD_TESTS=ON -DTEGARU_WERROR=ON -DTEGARU_CLANG_TIDY=OFF \
        -DTEGARU_BUILD_BENCHMARKS=OFF -DTEGARU_PORTABLE=OFF >/dev/null
}
