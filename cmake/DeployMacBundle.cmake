# Makes the installed velmyr-mac.app run on any other Mac (macOS
# velmyr_deployment_target or later), signs it and, when asked, notarises it.
# `cmake --install` runs it on macOS through the DeployMacBundle.cmake that the
# build writes from DeployMacBundle.cmake.in, which sets:
#   velmyr_bundle             the installed bundle
#   velmyr_plugin             the multimedia plug-in inside it
#   velmyr_identity           the signing identity; - signs ad hoc
#   velmyr_entitlements       the application's entitlements (microphone, camera)
#   velmyr_library_dirs       folders where macdeployqt looks for QCoro and ICU
#   velmyr_deployment_target  the oldest macOS the bundle claims to run on
#   velmyr_notary_profile     notarytool's keychain profile; empty: not notarised
#   velmyr_notary_zip         the archive sent to Apple's notary service
#   velmyr_macdeployqt, velmyr_codesign, velmyr_otool, velmyr_ditto,
#   velmyr_xcrun              the tools
# The tests run it with `cmake -P` and stand-ins for the tools
# (tests/deploy/).
#
# In order: macdeployqt copies Qt's frameworks and plug-ins and every other
# library that the executable and the plug-in load and that is not part of
# macOS (QCoro, ICU) into the bundle and points their load paths into it.
# Every Mach-O of the bundle is then checked: each library it loads is part of
# macOS or inside the bundle, and none needs a newer macOS than the bundle
# claims. The bundle is signed inside-out (the libraries, each framework by its
# version folder, the plug-ins, then the bundle with the entitlements), with a
# Developer ID every signature must carry the bundle's team, and
# `codesign --verify --deep --strict` has the last word on the signatures.
cmake_minimum_required(VERSION 3.25)

set(tools macdeployqt codesign otool)
if(NOT velmyr_notary_profile STREQUAL "")
  list(APPEND tools ditto xcrun)
endif()
foreach(tool IN LISTS tools)
  if(NOT EXISTS "${velmyr_${tool}}")
    set(origin "Xcode's command line tools")
    if(tool STREQUAL "macdeployqt")
      set(origin "Qt's")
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
file(REAL_PATH "${velmyr_bundle}" bundle_real)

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

# The bundle's code: the libraries and frameworks that macdeployqt copied, and
# the plug-ins (Qt's and ours). A symbolic link is the file it points to.
function(velmyr_files_of out)
  file(GLOB_RECURSE found LIST_DIRECTORIES false ${ARGN})
  set(files "")
  foreach(file IN LISTS found)
    if(NOT IS_SYMLINK "${file}")
      list(APPEND files "${file}")
    endif()
  endforeach()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()
velmyr_files_of(libraries "${contents}/Frameworks/*.dylib")
velmyr_files_of(plugins "${contents}/PlugIns/*.dylib")
# A framework is signed by its version folder (Versions/A), its Mach-O is the
# file of the framework's name inside it.
file(GLOB frameworks LIST_DIRECTORIES true "${contents}/Frameworks/*.framework")
set(framework_versions "")
set(framework_binaries "")
foreach(framework IN LISTS frameworks)
  get_filename_component(name "${framework}" NAME_WLE)
  file(GLOB versions LIST_DIRECTORIES true "${framework}/Versions/*")
  foreach(version IN LISTS versions)
    if(IS_DIRECTORY "${version}" AND NOT IS_SYMLINK "${version}")
      list(APPEND framework_versions "${version}")
      list(APPEND framework_binaries "${version}/${name}")
    endif()
  endforeach()
endforeach()

# A file of the bundle as the messages name it: velmyr-mac.app/Contents/...
function(velmyr_shown file out)
  file(RELATIVE_PATH shown "${bundle_parent}" "${file}")
  set(${out} "${shown}" PARENT_SCOPE)
endfunction()

# The highest minimum macOS of a Mach-O's architectures (LC_BUILD_VERSION's
# minos; empty without one) and its LC_RPATHs, with @loader_path and
# @executable_path put in.
function(velmyr_load_commands file minos_out rpaths_out)
  execute_process(COMMAND "${velmyr_otool}" -arch all -l "${file}" OUTPUT_VARIABLE output COMMAND_ERROR_IS_FATAL ANY)
  get_filename_component(dir "${file}" DIRECTORY)
  string(REGEX MATCHALL "[^\n]+" lines "${output}")
  set(command "")
  set(minos "")
  set(rpaths "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^ *cmd ([A-Z0-9_]+)$")
      set(command "${CMAKE_MATCH_1}")
    elseif(command STREQUAL "LC_BUILD_VERSION" AND line MATCHES "^ *minos ([0-9.]+)$")
      if(minos STREQUAL "" OR CMAKE_MATCH_1 VERSION_GREATER minos)
        set(minos "${CMAKE_MATCH_1}")
      endif()
    elseif(command STREQUAL "LC_RPATH" AND line MATCHES "^ *path (.+) \\(offset [0-9]+\\)$")
      string(REPLACE "@loader_path" "${dir}" rpath "${CMAKE_MATCH_1}")
      string(REPLACE "@executable_path" "${contents}/MacOS" rpath "${rpath}")
      list(APPEND rpaths "${rpath}")
    endif()
  endforeach()
  set(${minos_out} "${minos}" PARENT_SCOPE)
  set(${rpaths_out} "${rpaths}" PARENT_SCOPE)
endfunction()

# The libraries that a Mach-O loads (otool -L) that are neither part of macOS
# (/System, /usr/lib) nor inside the bundle, where dyld looks for them: beside
# the loading file (@loader_path), beside the executable (@executable_path) or
# in one of the given RPATHs (@rpath).
function(velmyr_outside_libraries file rpaths out)
  execute_process(COMMAND "${velmyr_otool}" -arch all -L "${file}" OUTPUT_VARIABLE output COMMAND_ERROR_IS_FATAL ANY)
  get_filename_component(dir "${file}" DIRECTORY)
  get_filename_component(own_name "${file}" NAME)
  string(REGEX MATCHALL "\n[ \t]+[^\n]+ \\(compatibility version" entries "${output}")
  set(outside "")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^\n[ \t]+(.+) \\(compatibility version$" "\\1" library "${entry}")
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
    set(inside FALSE)
    foreach(candidate IN LISTS candidates)
      if(EXISTS "${candidate}")
        file(REAL_PATH "${candidate}" candidate)
        string(FIND "${candidate}" "${bundle_real}/" position)
        if(position EQUAL 0)
          set(inside TRUE)
        endif()
      endif()
    endforeach()
    if(NOT inside)
      list(APPEND outside "${library}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES outside)
  set(${out} "${outside}" PARENT_SCOPE)
endfunction()

set(executable "${contents}/MacOS/${executable_name}")
# dyld also looks for a library through the RPATHs of the executable, which
# loads (directly or not) every other file of the bundle.
velmyr_load_commands("${executable}" minos executable_rpaths)
set(outside_problems "")
set(newer_problems "")
foreach(file IN LISTS executable libraries framework_binaries plugins)
  velmyr_load_commands("${file}" minos rpaths)
  list(APPEND rpaths ${executable_rpaths})
  velmyr_outside_libraries("${file}" "${rpaths}" outside)
  velmyr_shown("${file}" shown)
  foreach(library IN LISTS outside)
    string(APPEND outside_problems "  ${shown} loads ${library}, which is neither inside the bundle nor part of "
                                   "macOS (/System, /usr/lib)\n")
  endforeach()
  if(NOT minos STREQUAL "" AND minos VERSION_GREATER velmyr_deployment_target)
    string(APPEND newer_problems "  ${shown} needs macOS ${minos}, newer than the deployment target "
                                 "${velmyr_deployment_target}\n")
  endif()
endforeach()
if(NOT outside_problems STREQUAL "" OR NOT newer_problems STREQUAL "")
  set(advice "")
  if(NOT outside_problems STREQUAL "")
    string(APPEND advice "A library outside the bundle is one that macdeployqt did not find: it looks for an "
                         "@rpath library only through the RPATHs of the executable and of the plug-in (the folders "
                         "of the libraries they link) and in Qt's library folder. ")
  endif()
  if(NOT newer_problems STREQUAL "")
    string(APPEND advice "A library that needs a newer macOS was built for it: use a Qt, QCoro and ICU built for "
                         "macOS ${velmyr_deployment_target} (README: The distributable bundle).")
  endif()
  message(FATAL_ERROR "The bundle would not start on every Mac it claims to run on (macOS ${velmyr_deployment_target} "
                      "or later):\n${outside_problems}${newer_problems}${advice}")
endif()

if(velmyr_identity STREQUAL "-")
  # Ad hoc. The hardened runtime stays off here: its library validation
  # refuses to load a framework whose signature carries no team identifier,
  # and no ad-hoc signature carries one, so the bundle would not start.
  set(sign_options --force --sign -)
else()
  # A Developer ID: the hardened runtime and a secure timestamp, as
  # notarisation requires of every piece of code.
  set(sign_options --force --sign "${velmyr_identity}" --options runtime --timestamp)
endif()
message(STATUS "Signing ${velmyr_bundle} as ${velmyr_identity}")
set(nested_code ${libraries} ${framework_versions} ${plugins})
foreach(code IN LISTS nested_code)
  execute_process(COMMAND "${velmyr_codesign}" ${sign_options} "${code}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
execute_process(COMMAND "${velmyr_codesign}" ${sign_options} --entitlements "${velmyr_entitlements}" "${velmyr_bundle}"
                COMMAND_ERROR_IS_FATAL ANY)

# The team of a signature, as `codesign -dvv` writes it (on its error output).
function(velmyr_team code out)
  execute_process(COMMAND "${velmyr_codesign}" -dvv "${code}" OUTPUT_QUIET ERROR_VARIABLE details
                  COMMAND_ERROR_IS_FATAL ANY)
  set(team "not set")
  if(details MATCHES "(^|\n)TeamIdentifier=([^\n]*)")
    set(team "${CMAKE_MATCH_2}")
  endif()
  set(${out} "${team}" PARENT_SCOPE)
endfunction()
if(NOT velmyr_identity STREQUAL "-")
  # The hardened runtime loads only code of the executable's own team.
  velmyr_team("${velmyr_bundle}" bundle_team)
  set(strangers "")
  foreach(code IN LISTS nested_code)
    velmyr_team("${code}" team)
    if(NOT team STREQUAL bundle_team)
      velmyr_shown("${code}" shown)
      string(APPEND strangers "  ${shown}: team ${team}\n")
    endif()
  endforeach()
  if(NOT strangers STREQUAL "")
    message(FATAL_ERROR "The bundle is signed for the team ${bundle_team}, but these parts of it carry another team's "
                        "signature, which the hardened runtime refuses to load and notarisation rejects:\n${strangers}")
  endif()
endif()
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
endif()
