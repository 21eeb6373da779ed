// The 32 values of a case file, in file order, as the form shows them: the
// group, the label, the unit, the accepted range and what the value means
// (from the README's table of the case file). `nome` is the key of the
// command line's --definir and of the case files' comments.

export const GRUPOS = [
  ['caso', 'Caso'],
  ['ar', 'Ar'],
  ['varredura', 'Varredura'],
  ['nariz', 'Nariz'],
  ['corpo', 'Corpo'],
  ['aletas', 'Aletas'],
  ['secao_m', 'Seção M'],
  ['base', 'Base'],
  ['tubo_guia', 'Tubo-guia'],
  ['estopim', 'Estopim'],
];

// tipo: 'texto', 'inteiro' or 'real'; comprimento: in the unit of value 2.
// faixa: the range the form shows; min/max (when given) mark values outside
// it, which the program still computes.
export const CAMPOS = [
  { n: 1, chave: 'nome', grupo: 'caso', rotulo: 'Nome do caso', tipo: 'texto',
    comentario: 'nome do caso',
    faixa: 'até 100 caracteres, sem / \\ : \'',
    descricao: 'Nomeia todos os arquivos de resultado (Curva_N.txt, N.txt, Componentes_N.csv...).' },
  { n: 2, chave: 'unidade', grupo: 'caso', rotulo: 'Unidade de comprimento', tipo: 'inteiro',
    comentario: 'unidade de comprimento (1 mm, 2 pes, 3 polegadas)',
    faixa: '1 mm, 2 pés, 3 polegadas',
    opcoes: [['1', '1 – milímetros'], ['2', '2 – pés'], ['3', '3 – polegadas']],
    descricao: 'Unidade dos 15 comprimentos marcados com L; outro valor vale como milímetros.' },
  { n: 3, chave: 'temperatura', grupo: 'ar', rotulo: 'Temperatura do ar', tipo: 'real', unidade: '°C',
    comentario: 'temperatura do ar (C)', faixa: '-60 a 60', min: -60, max: 60,
    descricao: 'Temperatura do ar em graus Celsius.' },
  { n: 4, chave: 'pressao', grupo: 'ar', rotulo: 'Pressão do ar', tipo: 'real', unidade: 'kPa',
    comentario: 'pressao do ar (kPa)', faixa: '> 0 (101,325 ao nível do mar)', min: 0, minExclusivo: true,
    descricao: 'Pressão do ar em quilopascals (101.325 ao nível do mar).' },
  { n: 5, chave: 're_corpo', grupo: 'ar', rotulo: 'Reynolds de transição do corpo', tipo: 'real',
    comentario: 'Reynolds de transicao do corpo', faixa: '> 0, p.ex. 5e5', min: 0, minExclusivo: true,
    descricao: 'Onde a camada-limite do nariz e do corpo fica turbulenta, p.ex. 5e5.' },
  { n: 6, chave: 're_aletas', grupo: 'ar', rotulo: 'Reynolds de transição das aletas', tipo: 'real',
    comentario: 'Reynolds de transicao das aletas', faixa: '> 0, p.ex. 5e5', min: 0, minExclusivo: true,
    descricao: 'O mesmo para as aletas.' },
  { n: 7, chave: 'mach_max', grupo: 'varredura', rotulo: 'Mach máximo', tipo: 'real',
    comentario: 'Mach maximo', faixa: '> 0; acima de 10/3 o atrito fica negativo', min: 0, minExclusivo: true,
    max: 10 / 3, descricao: 'O último passo da varredura.' },
  { n: 8, chave: 'passos', grupo: 'varredura', rotulo: 'Número de passos', tipo: 'inteiro',
    comentario: 'numero de passos', faixa: '1 a 2147483647; 0 ou menos: nenhum passo', min: 1,
    descricao: 'A varredura vai de Mach máximo/passos até o Mach máximo em passos iguais; 0 ou menos: nenhum passo.' },
  { n: 9, chave: 'forma_nariz', grupo: 'nariz', rotulo: 'Forma do nariz', tipo: 'inteiro',
    comentario: 'forma do nariz (1 elipsoide, 2 ogiva, 3 cone, 4 paraboloide)', faixa: '1 a 4',
    opcoes: [['1', '1 – elipsoide'], ['2', '2 – ogiva tangente'], ['3', '3 – cone'], ['4', '4 – paraboloide']],
    descricao: '1 elipsoide, 2 ogiva tangente, 3 cone, 4 paraboloide.' },
  { n: 10, chave: 'comprimento_nariz', grupo: 'nariz', rotulo: 'Comprimento do nariz', tipo: 'real', comprimento: true,
    comentario: 'comprimento do nariz', faixa: '> 0', min: 0, minExclusivo: true, descricao: 'Comprimento do nariz.' },
  { n: 11, chave: 'diametro_nariz', grupo: 'nariz', rotulo: 'Diâmetro do nariz', tipo: 'real', comprimento: true,
    comentario: 'diametro do nariz', faixa: '> 0', min: 0, minExclusivo: true, descricao: 'Diâmetro na base do nariz.' },
  { n: 12, chave: 'comprimento_corpo', grupo: 'corpo', rotulo: 'Comprimento do corpo', tipo: 'real', comprimento: true,
    comentario: 'comprimento do corpo', faixa: '> 0', min: 0, minExclusivo: true, descricao: 'Comprimento do corpo.' },
  { n: 13, chave: 'diametro_corpo', grupo: 'corpo', rotulo: 'Diâmetro do corpo', tipo: 'real', comprimento: true,
    comentario: 'diametro do corpo', faixa: '> 0', min: 0, minExclusivo: true, descricao: 'Diâmetro do corpo.' },
  { n: 14, chave: 'aletas', grupo: 'aletas', rotulo: 'Número de aletas', tipo: 'real',
    comentario: 'numero de aletas', faixa: '≥ 0 (pode ser real: é um fator)', min: 0,
    descricao: 'Pode ser um número real: é um fator.' },
  { n: 15, chave: 'perfil', grupo: 'aletas', rotulo: 'Perfil das aletas', tipo: 'inteiro',
    comentario: 'perfil das aletas (0 ou 1)', faixa: '0 ou 1 (o perfil 1 só abaixo de Mach 1)',
    opcoes: [['0', '0 – bordo de ataque rombudo'], ['1', '1 – bordo de ataque arredondado']],
    descricao: '0 bordo de ataque rombudo e base inteira no bordo de fuga; 1 bordo de ataque arredondado e metade da pressão de base (vale só abaixo de Mach 1).' },
  { n: 16, chave: 'espessura', grupo: 'aletas', rotulo: 'Espessura das aletas', tipo: 'real', comprimento: true,
    comentario: 'espessura das aletas', faixa: '≥ 0', min: 0, descricao: 'Espessura das aletas.' },
  { n: 17, chave: 'corda_raiz', grupo: 'aletas', rotulo: 'Corda na raiz', tipo: 'real', comprimento: true,
    comentario: 'corda na raiz', faixa: '> 0', min: 0, minExclusivo: true, descricao: 'Corda das aletas junto ao corpo.' },
  { n: 18, chave: 'corda_ponta', grupo: 'aletas', rotulo: 'Corda na ponta', tipo: 'real', comprimento: true,
    comentario: 'corda na ponta', faixa: '≥ 0', min: 0, descricao: 'Corda das aletas na ponta.' },
  { n: 19, chave: 'envergadura', grupo: 'aletas', rotulo: 'Envergadura', tipo: 'real', comprimento: true,
    comentario: 'envergadura', faixa: '> 0', min: 0, minExclusivo: true, descricao: 'Envergadura das aletas.' },
  { n: 20, chave: 'enflechamento', grupo: 'aletas', rotulo: 'Enflechamento do bordo de ataque', tipo: 'real', comprimento: true,
    comentario: 'enflechamento do bordo de ataque', faixa: '≥ 0', min: 0,
    descricao: 'Quanto o bordo de ataque na ponta fica atrás do bordo de ataque na raiz, ao longo do corpo.' },
  { n: 21, chave: 'secao_m', grupo: 'secao_m', rotulo: 'Seção M', tipo: 'inteiro',
    comentario: 'secao M (1 sim, 0 nao)', faixa: '0 ou 1',
    opcoes: [['0', '0 – sem seção M'], ['1', '1 – com seção M']],
    descricao: '1 o foguete tem uma seção M (uma seção de comprimento e diâmetro próprios), 0 nenhuma.' },
  { n: 22, chave: 'comprimento_m', grupo: 'secao_m', rotulo: 'Comprimento da seção M', tipo: 'real', comprimento: true,
    comentario: 'comprimento da secao M', faixa: '≥ 0', min: 0, descricao: 'Comprimento da seção M.' },
  { n: 23, chave: 'diametro_m', grupo: 'secao_m', rotulo: 'Diâmetro da seção M', tipo: 'real', comprimento: true,
    comentario: 'diametro da secao M', faixa: '≥ 0', min: 0, descricao: 'Diâmetro da seção M.' },
  { n: 24, chave: 'exclusao_base', grupo: 'base', rotulo: 'Exclusão de área da base', tipo: 'inteiro',
    comentario: 'exclusao de area da base (0 nao)', faixa: '0 ou outro valor',
    descricao: '0 toda a base dá arrasto de base; outro valor: uma área da base (p.ex. a tubeira do motor) é excluída.' },
  { n: 25, chave: 'diametro_excluido', grupo: 'base', rotulo: 'Diâmetro excluído da base', tipo: 'real', comprimento: true,
    comentario: 'diametro excluido da base', faixa: '≥ 0', min: 0, descricao: 'Diâmetro da área excluída da base.' },
  { n: 26, chave: 'tubo_guia', grupo: 'tubo_guia', rotulo: 'Tubo-guia', tipo: 'inteiro',
    comentario: 'tubo-guia (1 sim)', faixa: '1 sim, outro valor não',
    descricao: '1 o foguete tem tubo-guia, outro valor nenhum.' },
  { n: 27, chave: 'diametro_tubo', grupo: 'tubo_guia', rotulo: 'Diâmetro externo do tubo-guia', tipo: 'real', comprimento: true,
    comentario: 'diametro externo do tubo-guia', faixa: '≥ 0', min: 0, descricao: 'Diâmetro externo do tubo-guia.' },
  { n: 28, chave: 'parede_tubo', grupo: 'tubo_guia', rotulo: 'Espessura da parede do tubo-guia', tipo: 'real', comprimento: true,
    comentario: 'espessura da parede do tubo-guia', faixa: '≥ 0', min: 0, descricao: 'Espessura da parede do tubo-guia.' },
  { n: 29, chave: 'comprimento_tubo', grupo: 'tubo_guia', rotulo: 'Comprimento do tubo-guia', tipo: 'real', comprimento: true,
    comentario: 'comprimento do tubo-guia', faixa: '≥ 0', min: 0, descricao: 'Comprimento do tubo-guia.' },
  { n: 30, chave: 'estopim', grupo: 'estopim', rotulo: 'Estopim', tipo: 'inteiro',
    comentario: 'estopim (1 sim)', faixa: '1 sim, outro valor não',
    descricao: '1 o foguete tem a protuberância do estopim, outro valor nenhuma.' },
  { n: 31, chave: 'diametro_estopim', grupo: 'estopim', rotulo: 'Diâmetro do estopim', tipo: 'real', unidade: 'mm',
    comentario: 'diametro do estopim (mm)', faixa: '≥ 0', min: 0, descricao: 'Em milímetros, seja qual for a unidade de comprimento.' },
  { n: 32, chave: 'comprimento_estopim', grupo: 'estopim', rotulo: 'Comprimento do estopim', tipo: 'real', unidade: 'mm',
    comentario: 'comprimento do estopim (mm)', faixa: '≥ 0', min: 0, descricao: 'Em milímetros, seja qual for a unidade de comprimento.' },
];

// The optional `chave = valor` lines after the 32nd value, which only the
// modern model reads; an empty field leaves the line out.
export const EXTRAS = [
  { chave: 'nariz', rotulo: 'Forma do nariz (modelo moderno)', tipo: 'inteiro', faixa: '1 a 7',
    descricao: 'Forma do nariz para o modelo moderno; sem ela vale o valor 9.' },
  { chave: 'expoente_nariz', rotulo: 'Expoente n do nariz de forma 7', tipo: 'real', faixa: '0 a 1',
    descricao: 'O expoente n do nariz de forma 7.' },
  { chave: 'secao_aletas', rotulo: 'Seção das aletas (modelo moderno)', tipo: 'inteiro', faixa: '0 a 5',
    descricao: 'Seção das aletas para o modelo moderno; sem ela vale o valor 15.' },
  { chave: 'chanfro_aletas', rotulo: 'Comprimento do chanfro das aletas', tipo: 'real', comprimento: true, faixa: '≥ 0',
    descricao: 'Comprimento do chanfro das aletas.' },
  { chave: 'cauda_comprimento', rotulo: 'Comprimento da cauda cônica', tipo: 'real', comprimento: true, faixa: '≥ 0',
    descricao: 'Comprimento da cauda cônica (boattail) atrás do corpo.' },
  { chave: 'cauda_diametro', rotulo: 'Diâmetro posterior da cauda cônica', tipo: 'real', comprimento: true, faixa: '≥ 0',
    descricao: 'Diâmetro no fim da cauda cônica.' },
  { chave: 'rugosidade', rotulo: 'Rugosidade da superfície', tipo: 'real', unidade: 'µm', faixa: '≥ 0',
    descricao: 'Rugosidade da superfície em micrômetros.' },
];

// The unit of the lengths, by value 2: anything but 2 and 3 is millimetres.
export function unidadeDeComprimento(codigo) {
  return { 2: 'pés', 3: 'pol' }[String(codigo).trim()] ?? 'mm';
}

// Millimetres per unit of value 2.
export function milimetrosPorUnidade(codigo) {
  return { 2: 304.8, 3: 25.4 }[String(codigo).trim()] ?? 1;
}
