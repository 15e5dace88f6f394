# Stricter checks for the program's and the viewer's own sources (src/), on top of the
# project-wide warnings: src/CMakeLists.txt gives them to its targets, fuzz/ to the
# sources of src/ it compiles itself. Tests, benchmarks and fuzz drivers go without.
# No implicit conversion from char strings: every text is a QStringLiteral or a u""_s.
set(KALEIDON_STRICT_OPTIONS -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
set(KALEIDON_STRICT_DEFINITIONS QT_NO_CAST_FROM_ASCII)

function(kaleidon_strict_checks target)
  target_compile_options(${target} PRIVATE ${KALEIDON_STRICT_OPTIONS})
  target_compile_definitions(${target} PRIVATE ${KALEIDON_STRICT_DEFINITIONS})
endfunction()
