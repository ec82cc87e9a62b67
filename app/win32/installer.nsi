; The Windows installer, made by tools/windows with makensis:
;   -DVERSION=the game's version  -DINPUT=a folder with the icon and the
;   lists install.nsh and uninstall.nsh of the files to install
;   -DOUTFILE=the installer to write
; Installs to Program Files\Tellwick for every user of the machine, with a
; Start-menu shortcut and an uninstaller in Add/Remove Programs that removes
; exactly what was installed. /S installs and uninstalls silently, /D=FOLDER
; (last on the command line) installs elsewhere.
; A 64-bit installer for the 64-bit game (Wine without its 32-bit half runs it too).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tellwick"

Name "Tellwick"
Caption "Tellwick ${VERSION} Setup"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tellwick"
Icon "${INPUT}\tellwick.ico"
UninstallIcon "${INPUT}\tellwick.ico"
BrandingText "Tellwick ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Tellwick"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Tellwick ${VERSION} Setup"
VIAddVersionKey "LegalCopyright" "The Tellwick developers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "Tellwick"
  SetOutPath "$INSTDIR"
  !include "${INPUT}\install.nsh"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The shortcut starts the game in its folder (the output path).
  CreateShortCut "$SMPROGRAMS\Tellwick.lnk" "$INSTDIR\tellwick.exe" "" "$INSTDIR\tellwick.exe" 0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tellwick"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Tellwick developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\tellwick.exe$\""
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$\"$INSTDIR$\""
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /S"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !include "${INPUT}\uninstall.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Tellwick.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
