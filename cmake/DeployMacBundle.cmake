# Makes the installed velmyr-mac.app run on any other Mac (macOS
# velmyr_deployment_target or later, every architecture it claims), signs it
# and, when asked, notarises it. `cmake --install` runs it on macOS through the
# DeployMacBundle.cmake that the build writes from DeployMacBundle.cmake.in,
# which sets:
#   velmyr_bundle             the installed bundle
#   velmyr_plugin             the multimedia plug-in inside it
#   velmyr_identity           the signing identity; - signs ad hoc
#   velmyr_entitlements       the application's entitlements (microphone, camera)
#   velmyr_library_dirs       folders where macdeployqt looks for QCoro and ICU
#   velmyr_deployment_target  the oldest macOS the bundle claims to run on
#   velmyr_architectures      the architectures the bundle claims (arm64;x86_64
#                             for a universal build); empty: its executable's
#   velmyr_notary_profile     notarytool's keychain profile; empty: not notarised
#   velmyr_notary_zip         the archive sent to Apple's notary service
#   velmyr_macdeployqt, velmyr_codesign, velmyr_otool, velmyr_lipo,
#   velmyr_install_name_tool, velmyr_ditto, velmyr_xcrun, velmyr_spctl
#                             the tools
# The tests run it with `cmake -P` and stand-ins for the tools
# (tests/deploy/).
#
# In order: macdeployqt copies Qt's frameworks and plug-ins and every other
# library that the executable and the plug-in load and that is not part of
# macOS (QCoro, ICU) into the bundle and points their load paths into it.
# Every Mach-O of the bundle, found by its magic number whatever its name, is
# then checked: it holds every architecture the bundle claims, its RPATHs that
# name a folder of the build Mac are removed (from each slice that has them),
# no slice has an RPATH twice, each library it loads is part of macOS or found
# first inside the bundle through a path relative to the bundle's own place
# (an absolute path into it holds only where it lies on the build Mac), and
# none needs a newer macOS than the bundle claims. The bundle is signed
# inside-out (every Mach-O, each framework by its version folder, then the
# bundle with the entitlements) and `codesign --verify --deep --strict` has
# the last word on the signatures. A notarised bundle must then be accepted by
# Gatekeeper as notarised.
cmake_minimum_required(VERSION 3.25)

set(tools macdeployqt codesign otool lipo install_name_tool)
if(NOT velmyr_notary_profile STREQUAL "")
  list(APPEND tools ditto xcrun spctl)
endif()
foreach(tool IN LISTS tools)
  if(NOT EXISTS "${velmyr_${tool}}")
    set(origin "Xcode's command line tools")
    if(tool STREQUAL "macdeployqt")
      set(origin "Qt's")
    elseif(tool STREQUAL "spctl")
      set(origin "part of macOS")
    endif()
    string(TOUPPER "${tool}" variable)
    message(FATAL_ERROR "The distributable bundle needs ${tool} (${origin}); not found: ${velmyr_${tool}}. "
                        "Set VELMYR_${variable} to its path.")
  endif()
endforeach()
if(NOT velmyr_notary_profile STREQUAL "" AND velmyr_identity STREQUAL "-")
  message(FATAL_ERROR "VELMYR_NOTARY_PROFILE asks for notarisation, which needs a bundle signed with a Developer ID: "
                      "set VELMYR_CODESIGN_IDENTITY to a \"Developer ID Application: ...\" identity (an ad-hoc "
                      "signature cannot be notarised) or leave VELMYR_NOTARY_PROFILE empty.")
endif()

set(contents "${velmyr_bundle}/Contents")
get_filename_component(bundle_parent "${velmyr_bundle}" DIRECTORY)
get_filename_component(executable_name "${velmyr_bundle}" NAME_WLE)
set(executable "${contents}/MacOS/${executable_name}")
file(REAL_PATH "${velmyr_bundle}" bundle_real)
cmake_path(NORMAL_PATH velmyr_bundle OUTPUT_VARIABLE bundle_normal)

# The multimedia plug-in links Qt Multimedia, which the executable does not.
set(deploy_options -always-overwrite "-executable=${velmyr_plugin}")
foreach(dir IN LISTS velmyr_library_dirs)
  list(APPEND deploy_options "-libpath=${dir}")
endforeach()
message(STATUS "Deploying Qt, QCoro and ICU into ${velmyr_bundle}")
execute_process(COMMAND "${velmyr_macdeployqt}" "${velmyr_bundle}" ${deploy_options} COMMAND_ERROR_IS_FATAL ANY)
# Audio and the camera need Qt Multimedia's own plug-ins, which macdeployqt
# copies from Qt 6.4.2 on: a bundle without them is not shipped.
file(GLOB multimedia_plugins "${contents}/PlugIns/multimedia/*")
if(NOT multimedia_plugins)
  message(FATAL_ERROR "macdeployqt put no Qt Multimedia plug-in into ${contents}/PlugIns/multimedia: "
                      "the bundle would have no audio or camera. Deploy with Qt 6.4.2 or later.")
endif()

# A file of the bundle as the messages name it: velmyr-mac.app/Contents/...
function(velmyr_shown file out)
  file(RELATIVE_PATH shown "${bundle_parent}" "${file}")
  set(${out} "${shown}" PARENT_SCOPE)
endfunction()

# Whether a path lies inside the bundle, once its links are followed where it
# exists.
function(velmyr_inside path out)
  if(EXISTS "${path}")
    file(REAL_PATH "${path}" path)
  else()
    cmake_path(NORMAL_PATH path)
  endif()
  string(FIND "${path}/" "${bundle_real}/" real_position)
  string(FIND "${path}/" "${bundle_normal}/" position)
  if(real_position EQUAL 0 OR position EQUAL 0)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Whether a file is a Mach-O, by its first eight bytes: a thin one begins with
# 0xfeedface or 0xfeedfacf in either byte order, a universal one with
# 0xcafebabe (0xcafebabf for 64-bit offsets) followed by its number of
# architectures. A Java class file begins with 0xcafebabe too, followed by its
# version, whose major number is 45 or more: a universal file has a few
# architectures, fewer than 20.
function(velmyr_is_macho file out)
  file(READ "${file}" head LIMIT 8 HEX)
  set(macho FALSE)
  if(head MATCHES "^(feedface|feedfacf|cefaedfe|cffaedfe)")
    set(macho TRUE)
  elseif(head MATCHES "^cafebab[ef](........)$")
    math(EXPR count "0x${CMAKE_MATCH_1}")
  elseif(head MATCHES "^[ef]ebafeca(..)(..)(..)(..)$")
    math(EXPR count "0x${CMAKE_MATCH_4}${CMAKE_MATCH_3}${CMAKE_MATCH_2}${CMAKE_MATCH_1}")
  endif()
  if(DEFINED count AND count GREATER 0 AND count LESS 20)
    set(macho TRUE)
  endif()
  set(${out} ${macho} PARENT_SCOPE)
endfunction()

# The bundle's code: every Mach-O in it, whatever its name (a symbolic link is
# the file it points to), the executable first.
file(GLOB_RECURSE bundle_files LIST_DIRECTORIES false "${contents}/*")
set(machos "${executable}")
foreach(file IN LISTS bundle_files)
  if(NOT IS_SYMLINK "${file}" AND NOT file STREQUAL executable)
    velmyr_is_macho("${file}" macho)
    if(macho)
      list(APPEND machos "${file}")
    endif()
  endif()
endforeach()

# The architectures of a Mach-O, as `lipo -archs` names them.
function(velmyr_architectures_of file out)
  execute_process(COMMAND "${velmyr_lipo}" -archs "${file}" OUTPUT_VARIABLE archs OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(archs UNIX_COMMAND "${archs}")
  set(${out} "${archs}" PARENT_SCOPE)
endfunction()
set(claimed "${velmyr_architectures}")
if(claimed STREQUAL "")
  velmyr_architectures_of("${executable}" claimed)
endif()
set(macs "")
foreach(architecture IN LISTS claimed)
  if(architecture STREQUAL "arm64")
    list(APPEND macs "Macs with Apple silicon")
  elseif(architecture STREQUAL "x86_64")
    list(APPEND macs "Intel Macs")
  endif()
endforeach()
list(JOIN macs " and " macs)
list(JOIN claimed " and " claimed_text)
message(STATUS "The bundle holds ${claimed_text}: it runs on ${macs}, macOS ${velmyr_deployment_target} or later")
# Each architecture is checked in every Mach-O: a Mac loads a library only in
# its own.
set(architecture_problems "")
foreach(file IN LISTS machos)
  velmyr_architectures_of("${file}" archs)
  set(lacking "")
  foreach(architecture IN LISTS claimed)
    if(NOT architecture IN_LIST archs)
      list(APPEND lacking "${architecture}")
    endif()
  endforeach()
  if(lacking)
    velmyr_shown("${file}" shown)
    list(JOIN archs " " held)
    list(JOIN lacking " " lacking)
    string(APPEND architecture_problems "  ${shown} holds ${held}, no ${lacking}\n")
  endif()
endforeach()
if(NOT architecture_problems STREQUAL "")
  message(FATAL_ERROR "The bundle claims ${claimed_text}, but these files of it lack an architecture, so a Mac of "
                      "that kind would not load them:\n${architecture_problems}Use a Qt, QCoro and ICU built for every "
                      "architecture the bundle claims (README: The distributable bundle), or build for this Mac's "
                      "architecture alone with -DVELMYR_UNIVERSAL=OFF.")
endif()

# What `otool -arch all -l` says of a Mach-O, slice by slice: the highest
# minimum macOS of its slices (LC_BUILD_VERSION's minos; empty without one)
# and its LC_RPATHs as written, each as ARCHITECTURE:PATH, as often as a slice
# has it. otool lists the slices in the file's order, as lipo -archs names
# them (ARCHS), each from its "Load command 0".
function(velmyr_load_commands file archs minos_out rpaths_out)
  execute_process(COMMAND "${velmyr_otool}" -arch all -l "${file}" OUTPUT_VARIABLE output COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+" lines "${output}")
  set(slice -1)
  list(LENGTH archs last_slice)
  math(EXPR last_slice "${last_slice} - 1")
  set(command "")
  set(minos "")
  set(rpaths "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "Load command 0")
      if(slice LESS last_slice)
        math(EXPR slice "${slice} + 1")
      endif()
      list(GET archs ${slice} arch)
      set(command "")
    elseif(line MATCHES "^ *cmd ([A-Z0-9_]+)$")
      set(command "${CMAKE_MATCH_1}")
    elseif(command STREQUAL "LC_BUILD_VERSION" AND line MATCHES "^ *minos ([0-9.]+)$")
      if(minos STREQUAL "" OR CMAKE_MATCH_1 VERSION_GREATER minos)
        set(minos "${CMAKE_MATCH_1}")
      endif()
    elseif(command STREQUAL "LC_RPATH" AND line MATCHES "^ *path (.+) \\(offset [0-9]+\\)$")
      list(APPEND rpaths "${arch}:${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${minos_out} "${minos}" PARENT_SCOPE)
  set(${rpaths_out} "${rpaths}" PARENT_SCOPE)
endfunction()

# The RPATHs (ARCHITECTURE:PATH, as velmyr_load_commands gives them) that a
# slice has more than once, one message line each. dyld refuses to load such
# a file: from macOS 15.4 on, when the file was built with the macOS 15.4 SDK
# or later (dyld's "duplicate LC_RPATH").
function(velmyr_repeated_rpaths file rpaths out)
  velmyr_shown("${file}" shown)
  set(seen "")
  set(repeated "")
  foreach(entry IN LISTS rpaths)
    if(entry IN_LIST seen)
      list(APPEND repeated "${entry}")
    else()
      list(APPEND seen "${entry}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES repeated)
  set(paths "")
  foreach(entry IN LISTS repeated)
    string(REGEX REPLACE "^[^:]+:" "" path "${entry}")
    list(APPEND paths "${path}")
  endforeach()
  list(REMOVE_DUPLICATES paths)
  set(lines "")
  foreach(path IN LISTS paths)
    set(slices "")
    foreach(entry IN LISTS repeated)
      if(entry MATCHES "^([^:]+):(.*)$" AND CMAKE_MATCH_2 STREQUAL path)
        list(APPEND slices "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    list(LENGTH slices count)
    list(JOIN slices " and " slices)
    set(noun "slice")
    if(count GREATER 1)
      set(noun "slices")
    endif()
    string(APPEND lines "  ${shown} has the RPATH ${path} more than once in its ${slices} ${noun}\n")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Removes the RPATHs of a Mach-O that name a folder of the build Mac (absolute
# and outside the bundle): where that folder exists, dyld would load a library
# from there instead of the bundle's copy. An absolute RPATH into the bundle
# leads there only where the bundle lies on this Mac: one message line each.
# Gives back the others, with @loader_path and @executable_path put in, in
# their order. ARCHS are the file's slices, RPATHS as velmyr_load_commands
# gives them.
function(velmyr_keep_bundle_rpaths file archs rpaths out absolute_out)
  get_filename_component(dir "${file}" DIRECTORY)
  velmyr_shown("${file}" shown)
  set(paths "")
  foreach(entry IN LISTS rpaths)
    string(REGEX REPLACE "^[^:]+:" "" path "${entry}")
    list(APPEND paths "${path}")
  endforeach()
  list(REMOVE_DUPLICATES paths)
  set(kept "")
  set(removed "")
  set(absolute "")
  foreach(rpath IN LISTS paths)
    if(rpath MATCHES "^/")
      velmyr_inside("${rpath}" inside)
      if(inside)
        string(APPEND absolute "  ${shown} has the RPATH ${rpath}, an absolute path that leads into the bundle only "
                               "where it lies on this Mac\n")
      else()
        list(APPEND removed "${rpath}")
        message(STATUS "Removing the RPATH ${rpath}, a folder outside the bundle, from ${shown}")
      endif()
      continue()
    endif()
    string(REGEX REPLACE "^@loader_path" "${dir}" rpath "${rpath}")
    string(REGEX REPLACE "^@executable_path" "${contents}/MacOS" rpath "${rpath}")
    list(APPEND kept "${rpath}")
  endforeach()
  # install_name_tool removes an RPATH from every slice of a file at once and
  # refuses to when a slice lacks it: an RPATH that some slices lack is
  # removed from each slice that has it, taken out with lipo and put back.
  set(everywhere TRUE)
  foreach(rpath IN LISTS removed)
    foreach(arch IN LISTS archs)
      if(NOT "${arch}:${rpath}" IN_LIST rpaths)
        set(everywhere FALSE)
      endif()
    endforeach()
  endforeach()
  if(removed AND everywhere)
    set(delete_options "")
    foreach(rpath IN LISTS removed)
      list(APPEND delete_options -delete_rpath "${rpath}")
    endforeach()
    execute_process(COMMAND "${velmyr_install_name_tool}" ${delete_options} "${file}" COMMAND_ERROR_IS_FATAL ANY)
  elseif(removed)
    foreach(arch IN LISTS archs)
      set(delete_options "")
      foreach(rpath IN LISTS removed)
        if("${arch}:${rpath}" IN_LIST rpaths)
          list(APPEND delete_options -delete_rpath "${rpath}")
        endif()
      endforeach()
      if(delete_options)
        set(slice "${bundle_parent}/${executable_name}-${arch}.slice")
        execute_process(COMMAND "${velmyr_lipo}" "${file}" -thin "${arch}" -output "${slice}" COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND "${velmyr_install_name_tool}" ${delete_options} "${slice}" COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND "${velmyr_lipo}" "${file}" -replace "${arch}" "${slice}" -output "${file}"
                        COMMAND_ERROR_IS_FATAL ANY)
        file(REMOVE "${slice}")
      endif()
    endforeach()
  endif()
  set(${out} "${kept}" PARENT_SCOPE)
  set(${absolute_out} "${absolute}" PARENT_SCOPE)
endfunction()

# The libraries that a Mach-O loads (otool -L) that are not part of macOS
# (/System, /usr/lib) and that dyld would not take from inside the bundle
# wherever it lies, one message line each: those it finds nowhere, those it
# finds first outside, and those it finds inside only by an absolute path,
# which leads there only where the bundle lies on this Mac. dyld takes the
# first candidate that exists: beside the loading file (@loader_path), beside
# the executable (@executable_path), or through the given RPATHs in their
# order (@rpath).
function(velmyr_outside_libraries file rpaths missing_out outside_out absolute_out)
  execute_process(COMMAND "${velmyr_otool}" -arch all -L "${file}" OUTPUT_VARIABLE output COMMAND_ERROR_IS_FATAL ANY)
  get_filename_component(dir "${file}" DIRECTORY)
  get_filename_component(own_name "${file}" NAME)
  velmyr_shown("${file}" shown)
  string(REGEX MATCHALL "\n[ \t]+[^\n]+ \\(compatibility version" entries "${output}")
  set(libraries "")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^\n[ \t]+(.+) \\(compatibility version$" "\\1" library "${entry}")
    list(APPEND libraries "${library}")
  endforeach()
  list(REMOVE_DUPLICATES libraries)
  set(missing "")
  set(outside "")
  set(absolute "")
  foreach(library IN LISTS libraries)
    get_filename_component(library_name "${library}" NAME)
    # A library lists its own install name first; it is no dependency.
    if(library_name STREQUAL own_name OR library MATCHES "^/(System|usr/lib)/")
      continue()
    endif()
    if(library MATCHES "^@executable_path/(.*)")
      set(candidates "${contents}/MacOS/${CMAKE_MATCH_1}")
    elseif(library MATCHES "^@loader_path/(.*)")
      set(candidates "${dir}/${CMAKE_MATCH_1}")
    elseif(library MATCHES "^@rpath/(.*)")
      set(candidates "")
      foreach(rpath IN LISTS rpaths)
        list(APPEND candidates "${rpath}/${CMAKE_MATCH_1}")
      endforeach()
    else()
      set(candidates "${library}")
    endif()
    set(found "")
    foreach(candidate IN LISTS candidates)
      if(EXISTS "${candidate}")
        set(found "${candidate}")
        break()
      endif()
    endforeach()
    if(found STREQUAL "")
      string(APPEND missing "  ${shown} loads ${library}, which is neither inside the bundle nor part of "
                            "macOS (/System, /usr/lib)\n")
    else()
      velmyr_inside("${found}" inside)
      if(NOT inside)
        file(REAL_PATH "${found}" found)
        string(APPEND outside "  ${shown} loads ${library}, which dyld finds first outside the bundle, "
                              "at ${found}\n")
      elseif(library MATCHES "^/")
        string(APPEND absolute "  ${shown} loads ${library} by an absolute path, which leads into the bundle "
                               "only where it lies on this Mac\n")
      endif()
    endif()
  endforeach()
  set(${missing_out} "${missing}" PARENT_SCOPE)
  set(${outside_out} "${outside}" PARENT_SCOPE)
  set(${absolute_out} "${absolute}" PARENT_SCOPE)
endfunction()

# dyld also looks for a library through the RPATHs of the executable, which
# loads (directly or not) every other file of the bundle: the executable
# comes first.
set(repeated_problems "")
set(missing_problems "")
set(outside_problems "")
set(absolute_problems "")
set(newer_problems "")
foreach(file IN LISTS machos)
  velmyr_architectures_of("${file}" archs)
  velmyr_load_commands("${file}" "${archs}" minos rpaths)
  velmyr_repeated_rpaths("${file}" "${rpaths}" repeated)
  string(APPEND repeated_problems "${repeated}")
  velmyr_keep_bundle_rpaths("${file}" "${archs}" "${rpaths}" rpaths absolute)
  string(APPEND absolute_problems "${absolute}")
  if(file STREQUAL executable)
    set(executable_rpaths "${rpaths}")
  endif()
  list(APPEND rpaths ${executable_rpaths})
  velmyr_outside_libraries("${file}" "${rpaths}" missing outside absolute)
  string(APPEND missing_problems "${missing}")
  string(APPEND outside_problems "${outside}")
  string(APPEND absolute_problems "${absolute}")
  if(NOT minos STREQUAL "" AND minos VERSION_GREATER velmyr_deployment_target)
    velmyr_shown("${file}" shown)
    string(APPEND newer_problems "  ${shown} needs macOS ${minos}, newer than the deployment target "
                                 "${velmyr_deployment_target}\n")
  endif()
endforeach()
set(problems "${repeated_problems}${missing_problems}${outside_problems}${absolute_problems}${newer_problems}")
if(NOT problems STREQUAL "")
  set(advice "")
  if(NOT repeated_problems STREQUAL "")
    string(APPEND advice "dyld of macOS 15.4 and later refuses to load a file that has an RPATH twice in a slice "
                         "(one built with the macOS 15.4 SDK or later): give the linker each folder once, and rewrite "
                         "no RPATH into one the file already has (install_name_tool -rpath). ")
  endif()
  if(NOT missing_problems STREQUAL "")
    string(APPEND advice "A library outside the bundle is one that macdeployqt did not find: it looks for an "
                         "@rpath library only through the RPATHs of the executable and of the plug-in (the folders "
                         "of the libraries they link) and in Qt's library folder. ")
  endif()
  if(NOT outside_problems STREQUAL "")
    string(APPEND advice "A library found first outside the bundle comes through an RPATH or a load path that leads "
                         "out of it, which only this Mac's folders answer: the file's RPATHs and loads must lead into "
                         "the bundle (install_name_tool -delete_rpath, -change). ")
  endif()
  if(NOT absolute_problems STREQUAL "")
    string(APPEND advice "An absolute path into the bundle names the folder where it lies now: copied anywhere "
                         "else, the bundle looks for its libraries there in vain. Its files must reach the bundle "
                         "through @executable_path, @loader_path or @rpath (install_name_tool -change, -rpath). ")
  endif()
  if(NOT newer_problems STREQUAL "")
    string(APPEND advice "A library that needs a newer macOS was built for it: use a Qt, QCoro and ICU built for "
                         "macOS ${velmyr_deployment_target} (README: The distributable bundle).")
  endif()
  string(STRIP "${advice}" advice)
  message(FATAL_ERROR "The bundle would not start on every Mac it claims to run on (macOS ${velmyr_deployment_target} "
                      "or later):\n${problems}${advice}")
endif()

# What is signed, inside-out: each Mach-O by itself, except a framework's own
# binary, signed with its version folder (Versions/A), and the executable,
# signed with the bundle last. In descending order a folder comes after
# everything inside it.
set(nested_code "")
foreach(file IN LISTS machos)
  if(file STREQUAL executable)
    continue()
  endif()
  set(code "${file}")
  if(file MATCHES "^(.*/([^/]+)\\.framework/Versions/[^/]+)/([^/]+)$")
    if(CMAKE_MATCH_2 STREQUAL CMAKE_MATCH_3)
      set(code "${CMAKE_MATCH_1}")
    endif()
  endif()
  list(APPEND nested_code "${code}")
endforeach()
list(REMOVE_DUPLICATES nested_code)
list(SORT nested_code ORDER DESCENDING)

if(velmyr_identity STREQUAL "-")
  # Ad hoc. The hardened runtime stays off here: its library validation
  # refuses to load a framework whose signature carries no team identifier,
  # and no ad-hoc signature carries one, so the bundle would not start.
  set(sign_options --force --sign -)
else()
  # A Developer ID: the hardened runtime and a secure timestamp, as
  # notarisation requires of every piece of code. Every piece is signed here
  # with this one identity, so all of it carries the bundle's team, as the
  # hardened runtime requires of what it loads.
  set(sign_options --force --sign "${velmyr_identity}" --options runtime --timestamp)
endif()
message(STATUS "Signing ${velmyr_bundle} as ${velmyr_identity}")
foreach(code IN LISTS nested_code)
  execute_process(COMMAND "${velmyr_codesign}" ${sign_options} "${code}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
execute_process(COMMAND "${velmyr_codesign}" ${sign_options} --entitlements "${velmyr_entitlements}" "${velmyr_bundle}"
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${velmyr_codesign}" --verify --deep --strict --verbose=2 "${velmyr_bundle}"
                COMMAND_ERROR_IS_FATAL ANY)

if(NOT velmyr_notary_profile STREQUAL "")
  message(STATUS "Notarising ${velmyr_bundle} (keychain profile ${velmyr_notary_profile})")
  file(REMOVE "${velmyr_notary_zip}")
  execute_process(COMMAND "${velmyr_ditto}" -c -k --keepParent "${velmyr_bundle}" "${velmyr_notary_zip}"
                  COMMAND_ERROR_IS_FATAL ANY)
  # notarytool ends well whatever Apple's verdict: the verdict is read.
  execute_process(COMMAND "${velmyr_xcrun}" notarytool submit "${velmyr_notary_zip}"
                          --keychain-profile "${velmyr_notary_profile}" --wait --output-format json
                  OUTPUT_VARIABLE answer COMMAND_ERROR_IS_FATAL ANY)
  string(JSON status ERROR_VARIABLE json_error GET "${answer}" status)
  if(NOT status STREQUAL "Accepted")
    string(JSON submission ERROR_VARIABLE json_error GET "${answer}" id)
    string(STRIP "${answer}" answer)
    message(FATAL_ERROR "Apple's notary service did not accept the bundle, which is signed but not notarised. "
                        "notarytool answered: ${answer}\nApple's reasons: xcrun notarytool log ${submission} "
                        "--keychain-profile ${velmyr_notary_profile}")
  endif()
  execute_process(COMMAND "${velmyr_xcrun}" stapler staple "${velmyr_bundle}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${velmyr_notary_zip}")
  # The stapled ticket is what lets a Mac without a network open the bundle;
  # Gatekeeper's own assessment is what the shop's Macs will make of it.
  execute_process(COMMAND "${velmyr_xcrun}" stapler validate "${velmyr_bundle}"
                  RESULT_VARIABLE validate_result OUTPUT_VARIABLE validate_answer ERROR_VARIABLE validate_answer)
  execute_process(COMMAND "${velmyr_spctl}" -a -vv -t exec "${velmyr_bundle}"
                  RESULT_VARIABLE gatekeeper_result OUTPUT_VARIABLE gatekeeper_answer ERROR_VARIABLE gatekeeper_answer)
  if(NOT validate_result EQUAL 0 OR NOT gatekeeper_answer MATCHES "(^|\n)[^\n]*: accepted(\n|$)"
     OR NOT gatekeeper_answer MATCHES "(^|\n)source=Notarized Developer ID(\n|$)")
    # Indented, the answers keep their lines in CMake's message.
    foreach(answer IN ITEMS validate_answer gatekeeper_answer)
      string(STRIP "${${answer}}" ${answer})
      string(REPLACE "\n" "\n    " ${answer} "    ${${answer}}")
    endforeach()
    message(FATAL_ERROR "The notarised bundle is not accepted as notarised: Gatekeeper could refuse it on the "
                        "shop's Macs.\nxcrun stapler validate answered (exit ${validate_result}):\n"
                        "${validate_answer}\nspctl -a -vv -t exec answered (exit ${gatekeeper_result}):\n"
                        "${gatekeeper_answer}")
  endif()
endif()
