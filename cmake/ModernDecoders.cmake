# libheif (HEIF/HEIC, AVIF) and libjxl (JPEG XL) for the viewer. The viewer loads them
# only when it meets such a picture: their start-up, and that of the codecs libheif
# brings, would otherwise cost every start of the viewer, most of which open a JPEG.
# kaleidon_modern_decoders gives their headers and the names the dynamic loader knows
# them by (their SONAMEs, read from the library files here); PkgConfig::HEIF and
# PkgConfig::JXL link them, for what encodes such pictures (the tests).
find_package(PkgConfig REQUIRED)
pkg_check_modules(HEIF REQUIRED IMPORTED_TARGET libheif)
pkg_check_modules(JXL REQUIRED IMPORTED_TARGET libjxl libjxl_threads)

# The SONAME of the library file among files whose name ends in file_name.
function(kaleidon_soname files file_name variable)
  foreach(file ${files})
    if(file MATCHES "/${file_name}$")
      execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${file} OUTPUT_VARIABLE headers
                      RESULT_VARIABLE failed)
      if(NOT failed AND headers MATCHES "SONAME +([^\n ]+)")
        set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  message(FATAL_ERROR "No SONAME found for ${file_name} among ${files}")
endfunction()

kaleidon_soname("${HEIF_LINK_LIBRARIES}" libheif.so heif_soname)
kaleidon_soname("${JXL_LINK_LIBRARIES}" libjxl.so jxl_soname)
kaleidon_soname("${JXL_LINK_LIBRARIES}" libjxl_threads.so jxl_threads_soname)

add_library(kaleidon_modern_decoders INTERFACE)
target_include_directories(kaleidon_modern_decoders INTERFACE ${HEIF_INCLUDE_DIRS}
  ${JXL_INCLUDE_DIRS})
target_compile_definitions(kaleidon_modern_decoders INTERFACE
  KALEIDON_LIBHEIF="${heif_soname}" KALEIDON_LIBJXL="${jxl_soname}"
  KALEIDON_LIBJXL_THREADS="${jxl_threads_soname}")
target_link_libraries(kaleidon_modern_decoders INTERFACE ${CMAKE_DL_LIBS})
