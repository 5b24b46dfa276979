# Installation: the two libraries with versioned SONAMEs, their headers, zorhost, the CMake
# package ZORedtG (find_package(ZORedtG 0.1) gives ZORedtG::ZORedtG, which carries
# ZORedtG::ZORhost and FOX), zoredtg.pc and the docs for a host's writer, under the GNU install
# folders of the prefix.
# Installed binaries find our libraries through RUNPATHs relative to themselves ($ORIGIN),
# so a prefix can be moved; the build tree's own RUNPATHs are left to the build.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# 0.x releases may change the interface with every minor version: the SONAME carries it.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(ZOR_SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
else()
  set(ZOR_SOVERSION ${PROJECT_VERSION_MAJOR})
endif()
set_target_properties(ZORedtG ZORhost PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${ZOR_SOVERSION})

# $ORIGIN-relative RUNPATHs: the module finds the host library in its folder, zorhost finds
# them from the bin folder. FOX and the rest come from the system's library path.
file(RELATIVE_PATH ZOR_BIN_TO_LIB ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(ZORedtG PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(zorhost PROPERTIES INSTALL_RPATH "$ORIGIN/${ZOR_BIN_TO_LIB}")

# Headers keep the folders they are included by: "frame/edtG_Initialize.h" under
# include/ZORedtG, "toolkit/KUIApp.h" under include/ZORhost.
set(ZOR_EDTG_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/ZORedtG)
set(ZOR_HOST_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/ZORhost)
target_include_directories(ZORedtG PUBLIC
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
  $<INSTALL_INTERFACE:${ZOR_EDTG_INCLUDEDIR}>)
target_include_directories(ZORhost INTERFACE $<INSTALL_INTERFACE:${ZOR_HOST_INCLUDEDIR}>)

# The module's public headers: the entry points and the two toolsets a host calls (with the
# mode factory the Edit Mesh toolset holds by value). The forms and dialogs stay private.
set(ZOR_EDTG_PUBLIC_HEADERS
  frame/edtG_Export.h
  frame/edtG_Initialize.h
  frame/edtG_EditMeshToolsetGui.h
  frame/edtG_ModeFactory.h
  refiner/mrfG_Initialize.h
  refiner/mrfG_MeshRefinerToolsetGui.h)
foreach(header ${ZOR_EDTG_PUBLIC_HEADERS})
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${ZOR_EDTG_INCLUDEDIR}/${dir} COMPONENT Development)
endforeach()
# The host stand-in is the whole of what a host built on it links: all its headers (the
# application, the kernel seam, the toolkit classes the module's headers derive from).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/host/ DESTINATION ${ZOR_HOST_INCLUDEDIR}
  COMPONENT Development FILES_MATCHING PATTERN "*.h")

install(TARGETS ZORedtG ZORhost EXPORT ZORedtGTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development)
install(TARGETS zorhost RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
# zorhost's Gmsh worker, which it finds in the libexec folder of its prefix.
install(TARGETS zorhost-gmsh RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/zorhost COMPONENT Runtime)

set(ZOR_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZORedtG)
install(EXPORT ZORedtGTargets NAMESPACE ZORedtG:: DESTINATION ${ZOR_CMAKE_DIR} COMPONENT Development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ZORedtGConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ZORedtGConfig.cmake INSTALL_DESTINATION ${ZOR_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZORedtGConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZORedtGConfig.cmake ${PROJECT_BINARY_DIR}/ZORedtGConfigVersion.cmake
  DESTINATION ${ZOR_CMAKE_DIR} COMPONENT Development)

# pkg-config: the prefix is found from the file's own place, so the prefix can be moved too.
file(RELATIVE_PATH ZOR_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" ZOR_PC_TO_PREFIX "${ZOR_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/zoredtg.pc.in ${PROJECT_BINARY_DIR}/zoredtg.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zoredtg.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)

# The pages for whoever writes a host (how to load the module, what its kernel exchanges with
# the forms) and for zorhost's scripts, with the licence.
install(FILES
    ${PROJECT_SOURCE_DIR}/docs/integrating.md
    ${PROJECT_SOURCE_DIR}/docs/kernel-protocol.md
    ${PROJECT_SOURCE_DIR}/docs/scripts.md
    ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Development)
