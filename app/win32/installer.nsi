; The Windows installer, made by tools/windows with makensis:
;   -DVERSION=the game's version  -DINPUT=a folder with the icon and the
;   lists install.nsh and uninstall.nsh of the files to install
;   -DOUTFILE=the installer to write
; Installs to Program Files\Tellwick for every user of the machine, with a
; Start-menu shortcut and an uninstaller in Add/Remove Programs that removes
; exactly what was installed. /S installs and uninstalls silently, /D=FOLDER
; (last on the command line, unquoted) installs elsewhere. A game running
; from the folder is asked to close first; one that stays ends either with
; status 2 and a line, nothing changed.
; A 64-bit installer for the 64-bit game (Wine without its 32-bit half runs it too).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true
; A file that cannot be written ends the install instead of being skipped.
AllowSkipFiles off

!include "LogicLib.nsh"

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

; A game running from $INSTDIR: Windows keeps a running program's exe from
; being replaced or removed, so the old exe would stay and the files and the
; registry would part. It is asked to close (after a question, unless
; silent), as its window's close button does: it ends at once, as with
; Escape. Games started from other folders are left alone. One still
; running ten seconds later, or a question answered Cancel, ends the
; installer or uninstaller with status 2 and a line on its standard error
; (and in a box, unless silent), nothing changed. Takes the line's end.
!macro CLOSE_RUNNING_GAME un
; Ends with status 2 and the line "Tellwick is still running from $INSTDIR:
; close it, then " and the line's end taken from the stack.
Function ${un}sayWhyNot
  Exch $0
  StrCpy $0 "Tellwick is still running from $INSTDIR: close it, then $0"
  ; -12: STD_ERROR_HANDLE
  System::Call 'kernel32::GetStdHandle(i -12) p .r1'
  FileWrite $1 "$0$\n"
  MessageBox MB_OK|MB_ICONSTOP $0 /SD IDOK
  SetErrorLevel 2
  Quit
FunctionEnd

; Sets $1 to 1 while a program runs from the exe $5 (it cannot be opened
; for writing then), else 0.
Function ${un}gameRuns
  StrCpy $1 0
  ClearErrors
  ${If} ${FileExists} $5
    FileOpen $2 $5 a
    ${If} ${Errors}
      StrCpy $1 1
    ${Else}
      FileClose $2
    ${EndIf}
  ${EndIf}
FunctionEnd

Function ${un}closeRunningGame
  Exch $R9
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  GetFullPathName $5 "$INSTDIR\tellwick.exe"
  Call ${un}gameRuns
  ${If} $1 = 1
    MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "Tellwick is running from $INSTDIR and will be closed." \
      /SD IDOK IDOK close
    Goto fail
    close:
    ; Every top-level freeglut window titled Tellwick whose program is ours.
    StrCpy $1 0
    ${Do}
      System::Call 'user32::FindWindowExW(p 0, p r1, w "FREEGLUT", w "Tellwick") p .r1'
      ${If} $1 P= 0
        ${Break}
      ${EndIf}
      System::Call 'user32::GetWindowThreadProcessId(p r1, *i .r2) i'
      ; PROCESS_QUERY_LIMITED_INFORMATION
      System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r2) p .r3'
      StrCpy $4 ""
      System::Call 'kernel32::QueryFullProcessImageNameW(p r3, i 0, w .r4, *i ${NSIS_MAX_STRLEN}) i'
      System::Call 'kernel32::CloseHandle(p r3) i'
      ${If} $4 == $5
        ; WM_CLOSE
        System::Call 'user32::PostMessageW(p r1, i 0x10, p 0, p 0) i'
      ${EndIf}
    ${Loop}
    ${For} $0 1 100
      Sleep 100
      Call ${un}gameRuns
      ${IfThen} $1 = 0 ${|} ${Break} ${|}
    ${Next}
    ${If} $1 = 1
      fail:
      Push $R9
      Call ${un}sayWhyNot
    ${EndIf}
  ${EndIf}
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
  Pop $R9
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_GAME ""
!insertmacro CLOSE_RUNNING_GAME "un."

Section "Tellwick"
  Push "install again. Nothing was installed."
  Call closeRunningGame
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
  Push "uninstall again. Nothing was removed."
  Call un.closeRunningGame
  !include "${INPUT}\uninstall.nsh"
  ; A game started meanwhile keeps its exe: the uninstaller and the entry
  ; that runs it stay too.
  ${If} ${FileExists} "$INSTDIR\tellwick.exe"
    Push "uninstall again."
    Call un.sayWhyNot
  ${EndIf}
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The shortcut and the entry in Add/Remove Programs are the last install's:
  ; an install made since into another folder keeps them.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  StrCpy $0 $0 -1 1
  GetFullPathName $0 $0
  GetFullPathName $1 $INSTDIR
  ${If} $0 == $1
    Delete "$SMPROGRAMS\Tellwick.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
