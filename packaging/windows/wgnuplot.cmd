@echo off
rem gnuplot for arrasto. The program runs ".\gnuplot\wgnuplot Comandos_Gnu.gnu"
rem in its working directory; this file finds the gnuplot that its Windows
rem installer put on the machine and runs it with the same arguments. A real
rem wgnuplot.exe copied into this folder is found before this file (cmd tries
rem .exe before .cmd) and then this file is not used.
rem No "( )" blocks below: "%ProgramFiles(x86)%" holds a ")" that would end one.
setlocal

set "WGNUPLOT=%ProgramFiles%\gnuplot\bin\wgnuplot.exe"
if exist "%WGNUPLOT%" goto run

set "PF86=%ProgramFiles(x86)%"
if not defined PF86 goto search_path
set "WGNUPLOT=%PF86%\gnuplot\bin\wgnuplot.exe"
if exist "%WGNUPLOT%" goto run

:search_path
set "WGNUPLOT="
for %%G in (wgnuplot.exe) do set "WGNUPLOT=%%~$PATH:G"
if defined WGNUPLOT goto run

>&2 echo.
>&2 echo gnuplot nao encontrado: o grafico da curva nao sera mostrado.
>&2 echo Instale o gnuplot para Windows, de http://www.gnuplot.info/download.html
>&2 echo (o instalador o coloca em C:\Program Files\gnuplot), e rode o arrasto de novo.
>&2 echo A curva continua em Saida\Curva_^<caso^>.txt.
exit /b 1

:run
"%WGNUPLOT%" %*
exit /b %ERRORLEVEL%
