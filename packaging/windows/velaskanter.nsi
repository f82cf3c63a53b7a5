; The installer of Velaskanter for Windows. Made by buendel.sh, which defines VERSION, ORDNER
; (the portable folder), DATEIEN and ENTFERNEN (what to install and to remove, generated from
; the folder) and AUSGABE.
;
; Installs for the current user without administrator rights by default; with rights, for all
; users (/AllUsers on the command line, or the choice on the second page). /S installs silently.
; A 64-bit installer for the 64-bit programs (and for Wine without its 32-bit part).
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUKT "Velaskanter"
!define DEINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velaskanter"

Name "${PRODUKT} ${VERSION}"
OutFile "${AUSGABE}"
BrandingText "${PRODUKT} ${VERSION}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUKT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "Software\${PRODUKT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "Installationsordner"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\velaskanter.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Velaskanter starten"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\LIESMICH.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "LIESMICH anzeigen"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${ORDNER}\Lizenzen\Velaskanter-Lizenz.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${PRODUKT}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Installation von ${PRODUKT} ${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "Apache-2.0"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "${PRODUKT} braucht ein 64-Bit-Windows."
    Abort
  ${EndIf}
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; "1" on the stack when the two files (below it) have the same bytes, else "0".
Function GleicheDateien
  Exch $R1
  Exch
  Exch $R0
  Push $R2
  Push $R3
  Push $R4
  Push $R5
  Push $R6
  StrCpy $R6 "0"
  ClearErrors
  FileOpen $R2 $R0 r
  FileOpen $R3 $R1 r
  ${IfNot} ${Errors}
    FileSeek $R2 0 END $R4
    FileSeek $R3 0 END $R5
    ${If} $R4 == $R5
      FileSeek $R2 0 SET
      FileSeek $R3 0 SET
      StrCpy $R6 "1"
      ${Do}
        ClearErrors
        FileReadByte $R2 $R4
        ${If} ${Errors}
          ${ExitDo}
        ${EndIf}
        FileReadByte $R3 $R5
        ${If} $R4 != $R5
          StrCpy $R6 "0"
          ${ExitDo}
        ${EndIf}
      ${Loop}
    ${EndIf}
  ${EndIf}
  FileClose $R2
  FileClose $R3
  StrCpy $R0 $R6
  Pop $R6
  Pop $R5
  Pop $R4
  Pop $R3
  Pop $R2
  Exch $R0
  Exch
  Pop $R1
FunctionEnd

; A term list beside the program. The user may replace it with the agency's official list: an
; update replaces only a list that is still the one delivered last time (kept in
; Begriffslisten-Auslieferung), and keeps one the user replaced.
!macro Begriffsliste NAME
  StrCpy $0 "1"
  ${If} ${FileExists} "$INSTDIR\${NAME}"
    StrCpy $0 "0"
    ${If} ${FileExists} "$INSTDIR\Begriffslisten-Auslieferung\${NAME}"
      Push "$INSTDIR\${NAME}"
      Push "$INSTDIR\Begriffslisten-Auslieferung\${NAME}"
      Call GleicheDateien
      Pop $0
    ${EndIf}
  ${EndIf}
  SetOutPath "$INSTDIR\Begriffslisten-Auslieferung"
  File "${ORDNER}\${NAME}"
  ${If} $0 == "1"
    CopyFiles /SILENT "$INSTDIR\Begriffslisten-Auslieferung\${NAME}" "$INSTDIR\${NAME}"
  ${EndIf}
!macroend

Section "Velaskanter" Programm
  SectionIn RO
  SetOutPath "$INSTDIR"
  !include "${DATEIEN}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Deinstallieren.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUKT}"
  CreateShortcut "$SMPROGRAMS\${PRODUKT}\${PRODUKT}.lnk" "$INSTDIR\velaskanter.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUKT}\${PRODUKT}-Eingabeaufforderung.lnk" "$SYSDIR\cmd.exe" \
    '/k "$INSTDIR\Eingabeaufforderung.cmd"' "$SYSDIR\cmd.exe" 0
  CreateShortcut "$SMPROGRAMS\${PRODUKT}\LIESMICH.lnk" "$INSTDIR\LIESMICH.txt"

  WriteRegStr SHCTX "Software\${PRODUKT}" "Installationsordner" "$INSTDIR"
  WriteRegStr SHCTX "${DEINSTALLATION}" "DisplayName" "${PRODUKT} ${VERSION}"
  WriteRegStr SHCTX "${DEINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${DEINSTALLATION}" "Publisher" "${PRODUKT}"
  WriteRegStr SHCTX "${DEINSTALLATION}" "DisplayIcon" "$INSTDIR\velaskanter.exe"
  WriteRegStr SHCTX "${DEINSTALLATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${DEINSTALLATION}" "UninstallString" \
    '"$INSTDIR\Deinstallieren.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${DEINSTALLATION}" "QuietUninstallString" \
    '"$INSTDIR\Deinstallieren.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${DEINSTALLATION}" "NoModify" 1
  WriteRegDWORD SHCTX "${DEINSTALLATION}" "NoRepair" 1
SectionEnd

!macro EntferneBegriffsliste NAME
  Delete "$INSTDIR\${NAME}"
  Delete "$INSTDIR\Begriffslisten-Auslieferung\${NAME}"
!macroend

Section "Uninstall"
  !include "${ENTFERNEN}"
  RMDir "$INSTDIR\Begriffslisten-Auslieferung"
  Delete "$INSTDIR\Deinstallieren.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUKT}\${PRODUKT}.lnk"
  Delete "$SMPROGRAMS\${PRODUKT}\${PRODUKT}-Eingabeaufforderung.lnk"
  Delete "$SMPROGRAMS\${PRODUKT}\LIESMICH.lnk"
  RMDir "$SMPROGRAMS\${PRODUKT}"

  DeleteRegKey SHCTX "${DEINSTALLATION}"
  ; Only the value the installer wrote: the key also holds the window's remembered settings,
  ; which the portable folder shares and which were there before the installation.
  DeleteRegValue SHCTX "Software\${PRODUKT}" "Installationsordner"
  DeleteRegKey /ifempty SHCTX "Software\${PRODUKT}"
SectionEnd
